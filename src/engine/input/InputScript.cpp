/*
 * Reads timed input events from a text script or a list of tap times and replays them into Input
 * frame by frame. Both routes go through add(), which keeps the events not yet played sorted by
 * time. beforeFrame() walks that list with next_, after ending the taps and keys its previous call
 * began. Those wait in openTaps_ and keysToRelease_, while heldFinger_ can span many frames, until
 * an up event.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// The whole text has to be one finite number: "1.5s" fails because parsing stops at the s, and
// "inf" parses but is turned down by isfinite. On failure out may already have been written.
bool parseNumber(const std::string& text, float& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

InputScript::InputScript(const std::vector<float>& tapTimes) {
  for (float t : tapTimes) {
    ScriptedEvent e;
    e.time = t;
    e.atCentre = true;
    add(e);
  }
}

std::optional<Key> InputScript::keyNamed(const std::string& name) {
  static const std::pair<const char*, Key> kNames[] = {
      {"Left Alt", Key::LeftAlt}, {"Space", Key::Space}, {"Escape", Key::Escape}, {"F11", Key::F11},
      {"Return", Key::Return},    {"Backspace", Key::Backspace}, {"Left", Key::Left}, {"Right", Key::Right},
      {"Up", Key::Up},            {"Down", Key::Down}};
  for (const auto& [n, key] : kNames) {
    std::string a = n, b = name;
    std::transform(a.begin(), a.end(), a.begin(), ::tolower);
    std::transform(b.begin(), b.end(), b.begin(), ::tolower);
    if (a == b) return key;
  }
  return std::nullopt;
}

std::optional<InputScript> InputScript::parse(const std::string& script, std::string& error) {
  InputScript out;
  std::istringstream lines(script);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // getline leaves the \r of a CRLF file on the line, where it would become part of a key name
    // or typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string time, kind;
    if (!(words >> time) || time[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    ScriptedEvent e;
    if (!parseNumber(time, e.time) || e.time < 0) return fail("expected a game time in seconds, got \"" + time + "\"");
    if (!(words >> kind)) return fail("expected tap, down, up, key or text after the time");
    if (kind == "tap" || kind == "down" || kind == "up") {
      e.kind = kind == "tap" ? ScriptedEvent::Kind::Tap : kind == "down" ? ScriptedEvent::Kind::Down : ScriptedEvent::Kind::Up;
      std::string x, y, extra;
      // The last read has to fail: a further word after Y, as in "1 tap 10 20 30", makes the line
      // bad.
      if (!(words >> x >> y) || !parseNumber(x, e.position.x) || !parseNumber(y, e.position.y) || (words >> extra))
        return fail("expected \"" + kind + " X Y\" with X and Y in window pixels");
    } else if (kind == "key") {
      e.kind = ScriptedEvent::Kind::Key;
      std::string name;
      // Takes the rest of the line because a name such as Left Alt holds a space; blanks after the
      // name stay in it and make it unknown.
      std::getline(words >> std::ws, name);
      auto key = keyNamed(name);
      if (!key) return fail("unknown key \"" + name + "\"");
      e.key = *key;
    } else if (kind == "text") {
      e.kind = ScriptedEvent::Kind::Text;
      // Drops only the one separating space, so further leading spaces are typed.
      if (words.peek() == ' ') words.get();
      std::getline(words, e.text);
    } else {
      return fail("expected tap, down, up, key or text, got \"" + kind + "\"");
    }
    out.add(std::move(e));
  }
  return out;
}

// Searches only from next_ on, so played events stay put and an event added with a time already
// past plays in the next beforeFrame().
void InputScript::add(ScriptedEvent event) {
  // Stable by time: events of the same time keep the order they were given in.
  auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), event.time,
                             [](float t, const ScriptedEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

Vec2 InputScript::toInput(const ScriptedEvent& event, const Input& input) const {
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  if (event.atCentre) return {w * 0.5f, h * 0.5f};
  // Row Y from the top is row h - 1 - Y from the bottom, as for the mouse.
  return {event.position.x, h - 1 - event.position.y};
}

void InputScript::beforeFrame(Input& input, float gameTime) {
  // Ends come before new events, so a tap or key from the previous call has lasted one frame and
  // the same key can go down again below.
  for (const auto& [finger, at] : openTaps_) input.endTouch(finger, at);
  openTaps_.clear();
  for (Key key : keysToRelease_) input.releaseKey(key);
  keysToRelease_.clear();
  // Times are printed with limited precision; a small tolerance keeps a replay on the same frame.
  constexpr float kTolerance = 1e-4f;
  while (next_ < events_.size() && events_[next_].time <= gameTime + kTolerance) {
    const ScriptedEvent& e = events_[next_++];
    const Vec2 at = toInput(e, input);
    switch (e.kind) {
      case ScriptedEvent::Kind::Tap: {
        // A fresh number for each tap keeps taps due in the same frame apart; counting from 100
        // keeps clear of the low numbers SdlInput hands out.
        const int finger = nextFinger_++;
        input.beginTouch(finger, at);
        openTaps_.emplace_back(finger, at);
        begun_.push_back(gameTime);
        break;
      }
      case ScriptedEvent::Kind::Down:
        if (heldFinger_ >= 0) {
          input.moveTouch(heldFinger_, at);
        } else {
          heldFinger_ = nextFinger_++;
          input.beginTouch(heldFinger_, at);
          begun_.push_back(gameTime);
        }
        break;
      case ScriptedEvent::Kind::Up:
        if (heldFinger_ >= 0) input.endTouch(heldFinger_, at);
        heldFinger_ = -1;
        break;
      case ScriptedEvent::Kind::Key:
        input.pressKey(e.key);
        keysToRelease_.push_back(e.key);
        break;
      case ScriptedEvent::Kind::Text:
        input.typeText(e.text);
        break;
    }
  }
}

}  // namespace engine
