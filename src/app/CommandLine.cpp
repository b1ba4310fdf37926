/*
 * Turns the program's arguments into a filled CommandLine, or into one line saying why they were
 * refused. A single option table, built by describe, serves both parse and usage; its entries
 * write straight into the CommandLine they were built for. A setter that refuses its value throws,
 * and the table's parse turns that into the error text. Rules that join two options are checked
 * only after the whole line has been read, since options may come in any order.
 */
#include "app/CommandLine.h"

#include "app/OptionTable.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// The longest run a command line may ask for: a day of game time (over five million frames).
constexpr float kMaxSeconds = 86400;
// The largest picture --screenshot draws, per side: the GL's buffers and the picture read back
// grow with the square of it (8192x8192 took 3 GB).
constexpr int kMaxScreenshotSide = 4096;

// The number must fill the whole text: "1.5s" stops before the end and is refused, though out
// already holds 1.5 by then. from_chars also reads "inf" and "nan", hence the isfinite test.
bool parseFloat(const std::string& text, float& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// For "540x960" the x is at index 3, so the width is read from the characters before it and the
// height from those after. Both numbers must fill their part and lie in 1 to 16384. On failure w
// and h may already be changed.
bool parseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() &&
         b.ptr == text.data() + text.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// A refused value: the message is the whole line the user sees.
[[noreturn]] void refuse(const std::string& message) { throw OptionTable::Refused(message); }

// "T" is a tap at the centre, "T@X,Y" one at window pixel (X, Y): the entry's comma is part of it.
void parseTaps(const std::string& list, engine::InputScript& out) {
  // Splitting at every comma also cuts a position in two: "1,2@270,480" gives "1", "2@270" and
  // "480". The loop below joins the last two again.
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  for (size_t i = 0; i < items.size(); ++i) {
    engine::ScriptedEvent tap;
    const std::string& item = items[i];
    const size_t at = item.find('@');
    // Without an '@', at is npos and substr returns the whole item, so both forms read their time
    // here.
    bool ok = parseFloat(item.substr(0, at), tap.time) && tap.time >= 0;
    if (ok && at == std::string::npos) {
      tap.atCentre = true;
    } else if (ok) {
      // The bounds test comes first, so a list ending in "2@270" is refused without reading past
      // the items. Y is the next item, and the extra step of i keeps it from being taken as a tap
      // time.
      ok = i + 1 < items.size() && parseFloat(item.substr(at + 1), tap.position.x) && parseFloat(items[i + 1], tap.position.y);
      ++i;
    }
    if (!ok) refuse("--taps expects comma-separated seconds, each optionally @X,Y in window pixels, got \"" + item + "\"");
    out.add(tap);
  }
}

void readScript(const std::string& path, engine::InputScript& out) {
  std::error_code ec;
  // Opening a folder as a stream succeeds on some systems, so it is ruled out first. With the
  // error code a missing path doesn't throw here; it fails at the open below.
  if (std::filesystem::is_directory(path, ec)) refuse("--input: \"" + path + "\" is a folder, not a script file");
  std::ifstream file(path);
  if (!file) refuse("--input: cannot read \"" + path + "\"");
  std::stringstream text;
  // An empty file inserts nothing and sets the fail bit on text only, so the parser is then given
  // an empty string.
  text << file.rdbuf();
  if (file.bad()) refuse("--input: cannot read \"" + path + "\"");
  std::string error;
  auto script = engine::InputScript::parse(text.str(), error);
  if (!script) refuse("--input " + path + ": " + error);
  // Events are added one at a time, so those from earlier --taps or --input options stay in the
  // script.
  for (const engine::ScriptedEvent& e : script->events()) out.add(e);
}

// Shared by --seconds and --at; both ends of the range are accepted. f has a value only once
// parseFloat succeeds, which is why that test stands first.
float seconds(const std::string& option, const std::string& value) {
  float f;
  if (!parseFloat(value, f) || f < 0 || f > kMaxSeconds)
    refuse(option + " expects a number of seconds from 0 to 86400, got \"" + value + "\"");
  return f;
}

// The option table: every option with its value's name and help, and what it sets in `cl`. Values
// are checked as they are met, in the order given; a later one of the same option wins (--taps and
// --input add to the script).
void describe(OptionTable& table, CommandLine& cl) {
  // The setters and flags keep references to cl, so cl must outlive every parse of this table.
  table.description = (
      "Without options: opens the game window on the first scene (the splash: level 1 on the first run,\n"
      "the last level played afterwards).");
  table.footer = (
      "In the window: click or touch to fire, F5 starts the level again, F11 toggles full screen,\n"
      "Escape closes a message box, the options or profile box or the upgrades panel, or goes back\n"
      "(level: to the level select; level select and characters: to the main menu); the mouse wheel\n"
      "scrolls the level grid.");
  auto value = [&table](const char* name, const char* type, const char* help, OptionTable::Setter set) {
    table.value(name, type, help, std::move(set));
  };
  value("--scene", "PATH", "start on this scene (e.g. Scenes/Levels/L_1)", [&cl](const std::string& v) { cl.scene = v; });
  table.flag("--headless", cl.headless, "run without a window, printing the debug log");
  value("--seconds", "S", "with --headless: game seconds to run",
        [&cl](const std::string& v) { cl.seconds = seconds("--seconds", v); });
  value("--taps", "T1,T2@X,Y,...",
        "a touch begins at each game time (s) and ends in the next frame:\n"
        "at the screen centre, or at window pixel (X, Y) from the top-left",
        [&cl](const std::string& v) { parseTaps(v, cl.input); });
  value("--input", "FILE",
        "scripted input, one event a line: \"T tap X Y\", \"T down X Y\",\n"
        "\"T up X Y\", \"T key NAME\" (SDL key name), \"T text STRING\"",
        [&cl](const std::string& v) { readScript(v, cl.input); });
  table.flag("--ui-tree", cl.uiTree,
               "at the end of a headless run (or at --at with --screenshot) print\n"
               "the interface's active canvas elements as one JSON object");
  value("--record-audio", "FILE",
        "with --headless: record the game's sound (48 kHz stereo WAV) in step\n"
        "with the game's clock",
        [&cl](const std::string& v) { cl.recordAudio = v; });
  value("--screenshot", "FILE",
        "run the scene offscreen for --at S game seconds, write a PNG, exit\n"
        "(at most 4096x4096 pixels)",
        [&cl](const std::string& v) { cl.screenshot = v; });
  value("--at", "S", "game time of the screenshot", [&cl](const std::string& v) { cl.at = seconds("--at", v); });
  // An empty dataDir stands for the preference folder, so an empty name is refused rather than
  // quietly choosing the default.
  value("--data-dir", "DIR", "where player.dat lives (default: the user's preference folder)", [&cl](const std::string& v) {
    if (v.empty()) refuse("--data-dir needs a folder, got an empty name");
    cl.dataDir = v;
  });
  value("--window", "WxH", "window (or headless screen) size in pixels (default 540x960)", [&cl](const std::string& v) {
    if (!parseSize(v, cl.windowWidth, cl.windowHeight)) refuse("--window expects WIDTHxHEIGHT, got \"" + v + "\"");
  });
  value("--frame-step", "S",
        "in the window: each frame advances the game S seconds, however\n"
        "long it took (replays and tests at any frame rate)",
        [&cl](const std::string& v) {
          // Zero is refused because a frameStep of 0 means real time; leaving the option out
          // selects that. Exactly 1 is accepted.
          if (!parseFloat(v, cl.frameStep) || !(cl.frameStep > 0) || cl.frameStep > 1)
            refuse("--frame-step expects seconds above 0 and at most 1, got \"" + v + "\"");
        });
  table.flag("--fullscreen", cl.fullscreen, "start in full screen (F11 toggles)");
  value("--seed", "N",
        "seed the random numbers with N, so that runs repeat (default: a\n"
        "seed from the device)",
        [&cl](const std::string& v) {
          // For an unsigned type from_chars takes no minus sign, so "-1" is refused, and
          // 18446744073709551616 is out of range. The seed is set only after both checks, so it
          // stays empty unless a whole number was given.
          uint64_t n = 0;
          auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
          if (ec != std::errc() || ptr != v.data() + v.size())
            refuse("--seed expects a whole number from 0 to 18446744073709551615, got \"" + v + "\"");
          cl.seed = n;
        });
  table.flag("--version", cl.version, "print the version");
}

}  // namespace

std::string CommandLine::usage() {
  // The table needs something to point its setters at; only its texts are used here.
  CommandLine unused;
  OptionTable table;
  describe(table, unused);
  return table.help("kestrava");
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  OptionTable table;
  describe(table, cl);
  // The setters run inside this call, so cl is filled when it returns. After an error it may be
  // half filled, and is dropped.
  const OptionTable::Parsed parsed = table.parse(args, "kestrava");
  if (parsed.help) {
    cl.help = true;
    return cl;
  }
  if (!parsed.error.empty()) {
    error = parsed.error;
    return std::nullopt;
  }
  // Asking for the version skips the checks below, so --version --headless works without
  // --seconds.
  if (cl.help || cl.version) return cl;
  // This asks whether the option was given, not whether its value is above zero: an explicit
  // --seconds 0 is accepted. --at is treated the same way below.
  if (cl.headless && !parsed.given.count("--seconds")) {
    error = "--headless needs --seconds S";
    return std::nullopt;
  }
  if (!cl.recordAudio.empty() && !cl.headless) {
    error = "--record-audio needs --headless";
    return std::nullopt;
  }
  if (!cl.screenshot.empty() && !parsed.given.count("--at")) {
    error = "--screenshot needs --at S";
    return std::nullopt;
  }
  // --window alone allows up to 16384 a side, so 5000x960 passes for a window but is refused here
  // with a screenshot.
  if (!cl.screenshot.empty() && (cl.windowWidth > kMaxScreenshotSide || cl.windowHeight > kMaxScreenshotSide)) {
    error = "--screenshot draws at most " + std::to_string(kMaxScreenshotSide) + "x" + std::to_string(kMaxScreenshotSide) +
            " pixels, --window asks for " + std::to_string(cl.windowWidth) + "x" + std::to_string(cl.windowHeight);
    return std::nullopt;
  }
  return cl;
}
