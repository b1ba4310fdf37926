/*
 * Turns the program's arguments into one CommandLine value, or into a message saying which
 * argument was wrong. Parsing is a single left-to-right pass in which small helpers convert
 * numbers, window sizes and tap lists strictly, so trailing characters make a value invalid.
 * Touches from --taps and events from --input end up in the same input script. Options that depend
 * on one another are compared only after the pass, which lets them come in any order. The first
 * problem found ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The longest run a command line may ask for: a day of game time (over five million frames).
constexpr float kMaxSeconds = 86400;

// Succeeds only if the whole text is one finite number: "1.5" passes, while "1.5s" stops before
// the end and an empty text gives an error code. The finiteness test is needed because from_chars
// also accepts "inf" and "nan". On failure out may already have been overwritten, as with "1.5s",
// so callers must not use it.
bool parseFloat(const std::string& text, float& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because the
// second number ends before the text does. Both sides must be 1 to 16384. As w and h are written
// before the range test, a false result can leave them changed.
bool parseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() &&
         b.ptr == text.data() + text.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// "T" is a tap at the centre, "T@X,Y" one at window pixel (X, Y): the entry's comma is part of it.
bool parseTaps(const std::string& list, engine::InputScript& out, std::string& error) {
  // Splitting at every comma also cuts positions in two: "1,2@270,480" becomes "1", "2@270" and
  // "480", and the loop below joins the last two again. An empty list gives no items and succeeds
  // without adding a tap.
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  for (size_t i = 0; i < items.size(); ++i) {
    engine::ScriptedEvent tap;
    const std::string& item = items[i];
    const size_t at = item.find('@');
    // Without an '@', at is npos and substr returns the whole item, so both forms of entry get
    // their time here.
    bool ok = parseFloat(item.substr(0, at), tap.time) && tap.time >= 0;
    if (ok && at == std::string::npos) {
      tap.atCentre = true;
    } else if (ok) {
      // Y is the following item, which must exist before it is read. The extra increment then
      // keeps the loop from taking Y for the time of another tap.
      ok = i + 1 < items.size() && parseFloat(item.substr(at + 1), tap.position.x) && parseFloat(items[i + 1], tap.position.y);
      ++i;
    }
    if (!ok) {
      error = "--taps expects comma-separated seconds, each optionally @X,Y in window pixels, got \"" + item + "\"";
      return false;
    }
    out.add(tap);
  }
  return true;
}

}  // namespace

// This text is written by hand, so the options and limits in parse() must be kept in step with it.
const char* CommandLine::usage() {
  return "Usage: kestrava [options]\n"
         "  (no options)            open the game window on the first scene (the splash: level 1 on\n"
         "                          the first run, the last level played afterwards)\n"
         "  --scene PATH            start on this scene (e.g. Scenes/Levels/L_1)\n"
         "  --headless              run without a window, printing the debug log\n"
         "  --seconds S             with --headless: game seconds to run\n"
         "  --taps T1,T2@X,Y,...    a touch begins at each game time (s) and ends in the next frame:\n"
         "                          at the screen centre, or at window pixel (X, Y) from the top-left\n"
         "  --input FILE            scripted input, one event a line: \"T tap X Y\", \"T down X Y\",\n"
         "                          \"T up X Y\", \"T key NAME\" (SDL key name), \"T text STRING\"\n"
         "  --ui-tree               at the end of a headless run (or at --at with --screenshot) print\n"
         "                          the interface's active canvas elements as one JSON object\n"
         "  --record-audio FILE     with --headless: record the game's sound (48 kHz stereo WAV) in step\n"
         "                          with the game's clock\n"
         "  --screenshot FILE       run the scene offscreen for --at S game seconds, write a PNG, exit\n"
         "  --at S                  game time of the screenshot\n"
         "  --data-dir DIR          where player.dat lives (default: the user's preference folder)\n"
         "  --window WxH            window (or headless screen) size in pixels (default 540x960)\n"
         "  --frame-step S          in the window: each frame advances the game S seconds, however\n"
         "                          long it took (replays and tests at any frame rate)\n"
         "  --fullscreen            start in full screen (F11 toggles)\n"
         "  --seed N                seed the random numbers with N, so that runs repeat (default: a\n"
         "                          seed from the device)\n"
         "  --version               print the version\n"
         "  --help                  print this help\n"
         "In the window: click or touch to fire, F5 starts the level again, F11 toggles full screen,\n"
         "Escape closes a message box, the options or profile box or the upgrades panel, or goes back\n"
         "(level: to the level select; level select and characters: to the main menu); the mouse wheel\n"
         "scrolls the level grid.\n";
}

// Returns the filled-in options, or nullopt with error set. A half-filled result is never handed
// out, which is why helpers may write straight into cl before they have validated a value. When an
// option with a single value is repeated the last one wins, whereas --taps and --input add to what
// is already there.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  // Zero is a valid time for both options, so whether they were given has to be remembered apart
  // from their values.
  bool haveSeconds = false, haveAt = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i onto it, so that the loop's own
    // increment steps past it. The value is taken as it stands, even if it begins with a dash.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(cl.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (a == "--record-audio") {
      if (!value(cl.recordAudio)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
    } else if (a == "--seconds" || a == "--at") {
      if (!value(v)) return std::nullopt;
      float f;
      // Both ends of the range are allowed, so 0 and 86400 pass.
      if (!parseFloat(v, f) || f < 0 || f > kMaxSeconds) {
        error = a + " expects a number of seconds from 0 to 86400, got \"" + v + "\"";
        return std::nullopt;
      }
      (a == "--seconds" ? cl.seconds : cl.at) = f;
      (a == "--seconds" ? haveSeconds : haveAt) = true;
    } else if (a == "--frame-step") {
      if (!value(v)) return std::nullopt;
      if (!parseFloat(v, cl.frameStep) || !(cl.frameStep > 0) || cl.frameStep > 1) {
        error = "--frame-step expects seconds above 0 and at most 1, got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--taps") {
      if (!value(v)) return std::nullopt;
      if (!parseTaps(v, cl.input, error)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(v)) return std::nullopt;
      std::ifstream file(v);
      if (!file) {
        error = "--input: cannot read \"" + v + "\"";
        return std::nullopt;
      }
      std::stringstream text;
      text << file.rdbuf();
      // The script parser reports through the same error string, which is then prefixed with the
      // option and file name.
      auto script = engine::InputScript::parse(text.str(), error);
      if (!script) {
        error = "--input " + v + ": " + error;
        return std::nullopt;
      }
      // Events are added one by one rather than replacing cl.input, so that touches from an
      // earlier --taps are kept.
      for (const engine::ScriptedEvent& e : script->events()) cl.input.add(e);
    } else if (a == "--ui-tree") {
      cl.uiTree = true;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      uint64_t n = 0;
      // Parsing into an unsigned 64-bit integer rejects a minus sign, and a number too large for
      // it comes back as an error code instead of wrapping round.
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || ptr != v.data() + v.size()) {
        error = "--seed expects a whole number from 0 to 18446744073709551615, got \"" + v + "\"";
        return std::nullopt;
      }
      cl.seed = n;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, cl.windowWidth, cl.windowHeight)) {
        error = "--window expects WIDTHxHEIGHT, got \"" + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  // Help and version requests are exempt, so "--headless --help" is accepted without a duration.
  if (cl.headless && !haveSeconds && !cl.help && !cl.version) {
    error = "--headless needs --seconds S";
    return std::nullopt;
  }
  if (!cl.recordAudio.empty() && !cl.headless) {
    error = "--record-audio needs --headless";
    return std::nullopt;
  }
  // The flag is tested rather than the time, so "--at 0" counts as given.
  if (!cl.screenshot.empty() && !haveAt) {
    error = "--screenshot needs --at S";
    return std::nullopt;
  }
  return cl;
}
