// Pictures of levels as the game draws them (`kestrava --screenshot`): what a player must tell apart
// stands out from what is behind it, and a wide window keeps the portrait's framing.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using Rgb = std::array<int, 3>;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
};

Picture shoot(const std::string& scene, const std::string& window, float at) {
  TempDir dir;
  const std::string file = dir.file("shot.png");
  int status = 0;
  runAndCapture("ASAN_OPTIONS=detect_leaks=0 " + gameExecutable() + " --screenshot " + file + " --window " + window +
                    " --scene " + scene + " --at " + std::to_string(at) + " --seed 1 --data-dir " +
                    dir.path().string() + " 2>&1",
                status);
  Picture p;
  int channels = 0;
  if (unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3)) {
    p.pixels.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
  }
  EXPECT_EQ(status, 0) << scene;
  return p;
}

// The colour most of a patch has, channel by channel.
Rgb median(std::vector<Rgb> px) {
  Rgb m{};
  for (int c = 0; c < 3; ++c) {
    std::nth_element(px.begin(), px.begin() + static_cast<long>(px.size() / 2), px.end(),
                     [c](const Rgb& a, const Rgb& b) { return a[static_cast<size_t>(c)] < b[static_cast<size_t>(c)]; });
    m[static_cast<size_t>(c)] = px[px.size() / 2][static_cast<size_t>(c)];
  }
  return m;
}

// WCAG relative luminance and contrast ratio of two sRGB colours.
double luminance(const Rgb& c) {
  double l = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double v = c[static_cast<size_t>(i)] / 255.0;
    l += weight[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return l;
}
double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a point of the level (the tank at the origin) lands on a portrait screen, as the level's
// own camera sees it: its row from the top.
struct View {
  double height, back, pitch, fieldOfView;
  int row(double z, double y, int screenHeight) const {
    const double dy = y - height, dz = z - back, s = std::sin(pitch), c = std::cos(pitch);
    const double depth = -dy * s + dz * c, up = dy * c + dz * s;
    return static_cast<int>(screenHeight / 2.0 - (up / depth) / std::tan(fieldOfView / 2) * screenHeight / 2.0);
  }
};

struct Level {
  View view;
  std::vector<double> roads;  // centre Z of every road
};

Level readLevel(const std::string& name) {
  std::ifstream in(KESTRAVA_SOURCE_DIR "/content/Scenes/Levels/" + name + ".json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  Level level{};
  const double degrees = M_PI / 180;
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") == "Main Camera") {
      level.view.height = o["position"][1];
      level.view.back = o["position"][2];
      level.view.pitch = o["rotation"][0].get<double>() * degrees;
      for (const auto& c : o["components"])
        if (c["type"] == "Camera") level.view.fieldOfView = c.value("fieldOfView", 60.0) * degrees;
    }
    if (o.value("prefab", "") == "prefabs/Scenery/Road") level.roads.push_back(o["position"][2]);
  }
  return level;
}

TEST(ScreenshotReadability, InEveryThemeTheTankAndTheRoadsStandOutFromTheGround) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  constexpr int kWidth = 540, kHeight = 960;
  // The first level of each theme: meadow, desert, snow, dusk.
  for (const char* name : {"L_1", "L_13", "L_25", "L_36"}) {
    const Level level = readLevel(name);
    const Picture shot = shoot(std::string("Scenes/Levels/") + name, "540x960", 0.6f);
    ASSERT_EQ(shot.width, kWidth) << name;
    // The top of the tank's turret, against the ground on both sides of the tank at its rows.
    const int tankRow = level.view.row(0, 0.8, kHeight);
    std::vector<Rgb> tank, ground;
    for (int y = tankRow - 6; y < tankRow + 6; ++y) {
      for (int x = 255; x < 286; ++x) tank.push_back(shot.at(x, y));
      for (int x = 20; x < 120; ++x) ground.push_back(shot.at(x, y)), ground.push_back(shot.at(kWidth - 1 - x, y));
    }
    EXPECT_GE(contrast(median(tank), median(ground)), 3.0) << name << ": the tank against the ground";
    // Every road seen from the tank: its near lane against the verge in front of it (across the
    // screen, so that a car or two on the row changes nothing).
    for (double z : level.roads) {
      const int lane = level.view.row(z - 0.5, 0, kHeight), verge = level.view.row(z - 2.8, 0, kHeight);
      if (lane <= 0 || verge >= kHeight || verge - lane < 4) continue;
      std::vector<Rgb> asphalt, beside;
      for (int x = 0; x < kWidth; x += 2) asphalt.push_back(shot.at(x, lane)), beside.push_back(shot.at(x, verge));
      EXPECT_GE(contrast(median(asphalt), median(beside)), 3.0) << name << ": the road at z " << z;
    }
  }
}

TEST(ScreenshotReadability, AWideWindowShowsTheLevelInABandNoWiderThanTall) {
  if (gameExecutable().empty()) GTEST_SKIP() << "the kestrava executable is not built";
  const Picture shot = shoot("Scenes/Levels/L_1", "1280x720", 0.6f);
  ASSERT_EQ(shot.width, 1280);
  // The band is 720 wide in the middle; beside it only the sky's colour, below the top strip.
  const Rgb sky = shot.at(140, 400);
  int differentOutside = 0, differentInside = 0;
  for (int y = 200; y < 720; y += 4) {
    for (int x : {5, 140, 275, 1005, 1140, 1275}) differentOutside += shot.at(x, y) != sky;
    for (int x = 285; x < 995; x += 10) differentInside += shot.at(x, y) != sky;
  }
  EXPECT_EQ(differentOutside, 0) << "nothing of the level beside the band";
  EXPECT_GT(differentInside, 1000) << "the level fills the band";
  // The tank sits at the bottom of the band's centre, as in a portrait window.
  const Rgb tank = shot.at(640, 600);
  EXPECT_GE(contrast(tank, shot.at(500, 600)), 3.0) << "the tank at the centre, ground beside it";
}

}  // namespace
