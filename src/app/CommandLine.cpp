#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

bool parseFloat(const std::string& text, float& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() &&
         b.ptr == text.data() + text.size() && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

const char* CommandLine::usage() {
  return "Usage: kestrava [options]\n"
         "  (no options)            open the game window on the first scene\n"
         "  --scene PATH            start on this scene (e.g. Scenes/Levels/L_1)\n"
         "  --headless              run without a window, printing the debug log\n"
         "  --seconds S             with --headless: game seconds to run\n"
         "  --taps T1,T2,...        a touch at the screen centre begins at each game time (s) and ends\n"
         "                          in the next frame\n"
         "  --screenshot FILE       run the scene offscreen for --at S game seconds, write a PNG, exit\n"
         "  --at S                  game time of the screenshot\n"
         "  --data-dir DIR          where player.dat lives (default: the user's preference folder)\n"
         "  --window WxH            window size in pixels (default 540x960)\n"
         "  --fullscreen            start in full screen (F11 toggles)\n"
         "  --seed N                seed the random numbers with N, so that runs repeat (default: a\n"
         "                          seed from the device)\n"
         "  --version               print the version\n"
         "  --help                  print this help\n"
         "In the window: click or touch to fire, F5 starts the level again, F11 toggles full screen.\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  bool haveSeconds = false, haveAt = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
    } else if (a == "--seconds" || a == "--at") {
      if (!value(v)) return std::nullopt;
      float f;
      if (!parseFloat(v, f) || f < 0) {
        error = a + " expects a number of seconds, got \"" + v + "\"";
        return std::nullopt;
      }
      (a == "--seconds" ? cl.seconds : cl.at) = f;
      (a == "--seconds" ? haveSeconds : haveAt) = true;
    } else if (a == "--taps") {
      if (!value(v)) return std::nullopt;
      std::stringstream list(v);
      std::string item;
      while (std::getline(list, item, ',')) {
        float f;
        if (!parseFloat(item, f) || f < 0) {
          error = "--taps expects comma-separated seconds, got \"" + item + "\"";
          return std::nullopt;
        }
        cl.taps.push_back(f);
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      uint64_t n = 0;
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
  if (cl.headless && !haveSeconds && !cl.help && !cl.version) {
    error = "--headless needs --seconds S";
    return std::nullopt;
  }
  if (!cl.screenshot.empty() && !haveAt) {
    error = "--screenshot needs --at S";
    return std::nullopt;
  }
  return cl;
}
