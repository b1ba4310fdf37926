/*
 * Checks that a PlayerData survives the trip into the binary save format and back, and that bytes
 * or graphs which form no save end in a SaveFormatError. The tests build on playedSave(), turning
 * it into bytes with encode or into an editable graph with toGraph. Edited graphs pass through
 * nrbf::Writer before decoding, so the decoder meets the change as a byte stream, as it would in a
 * file. The last test skips the graph and cuts or overwrites the bytes themselves.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/core/GameManagerFixture.h"
#include "core/save/SaveFormatError.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace {

// A save as the game leaves it after some play: levels with and without coins, text fields set.
PlayerData playedSave() {
  PlayerData data;
  for (int i = 1; i <= 9; ++i) {
    auto level = std::make_shared<LevelProgress>();
    level->levelID = "A" + std::to_string(i);
    level->result = 3.25f * static_cast<float>(i);
    level->completed = i % 3 != 0;
    level->numStars = i % 4;
    // Only the second of the nine levels has coins, so eight empty coin lists remain. The
    // shared-array test counts on that number.
    if (i == 2) level->coinsCollected = {5, 2, 3, 8, 13};
    data.levels_progress.push_back(level);
  }
  data.characterUpgrades = {2, 1, 3, 0};
  data.adDay = -1;
  data.startDay = 200;
  data.lastLevelPlayed = "Scenes/Levels/L_9";
  data.profileData.playerName = "TANKER";
  data.profileData.playerGUID = "c0ffee00-0000-4000-8000-000000000001";
  data.profileData.numCoins = 41;
  data.VERSION = 2;
  return data;
}

TEST(SaveCodec, RoundTripsEveryField) {
  const PlayerData data = playedSave();
  // decode builds new level objects, so the comparison has to go by values and not by pointers.
  EXPECT_TRUE(SaveCodec::decode(SaveCodec::encode(data)).sameValues(data));
  PlayerData empty;
  EXPECT_TRUE(SaveCodec::decode(SaveCodec::encode(empty)).sameValues(empty));
}

TEST(SaveCodec, ListsTakeTheCapacityTheListClassGrowsTo) {
  // Capacity starts at 4 and doubles until the count fits: 5 items need 8 slots, 46 need 64, and
  // 65 just miss 64 and take 128. An empty list has no slots at all.
  for (const auto& [count, capacity] : std::vector<std::pair<std::size_t, int>>{{0, 0}, {1, 4}, {4, 4}, {5, 8}, {46, 64}, {65, 128}}) {
    EXPECT_EQ(SaveCodec::listCapacity(count), capacity) << count;
  }
  // Every empty coin list refers to one shared empty array, as in the reference serializer's output.
  PlayerData data = playedSave();
  const nrbf::Graph graph = SaveCodec::toGraph(data);
  std::vector<nrbf::NodeRef> emptyArrays;
  for (const nrbf::Node& node : graph.nodes) {
    // The element type in the class name tells coin lists from the list of levels, which is a
    // ClassObject too.
    if (const auto* list = std::get_if<nrbf::ClassObject>(&node); list && list->info->name.find("Int32") != std::string::npos) {
      const auto ref = std::get<nrbf::NodeRef>(*list->member("_items"));
      if (graph.arrayAt(ref)->items.empty()) emptyArrays.push_back(ref);
    }
  }
  // The count comes first because the loop below would pass without checking a thing if no list
  // had matched.
  ASSERT_EQ(emptyArrays.size(), 8u);
  for (const nrbf::NodeRef ref : emptyArrays) EXPECT_EQ(ref, emptyArrays[0]);
}

TEST(SaveCodec, RefusesGraphsThatAreNoSave) {
  const PlayerData data = playedSave();
  using Edit = std::function<void(nrbf::Graph&)>;
  const auto root = [](nrbf::Graph& g) -> nrbf::ClassObject& { return *g.classAt(g.root); };
  // Gives one object its own copy of the class description before a test changes it, so other
  // holders of the original description are unaffected. The returned pointer is edited after
  // adoption, which works because the object's info refers to that same copy.
  const auto classInfo = [](nrbf::Graph& g, nrbf::ClassObject& object) {
    auto copy = std::make_shared<nrbf::ClassInfo>(*object.info);
    object.info = g.adopt(copy);
    return copy;
  };
  // Each entry pairs a piece of the expected error text with one edit. The claim of 17 items is
  // the smallest that cannot fit: nine levels sit in an array of 16 slots. The entry for item 3
  // puts a null inside the used range, where a level record is required, unlike the nulls that
  // fill the slots after the last level.
  const std::vector<std::pair<std::string, Edit>> edits{
      {"not PlayerData", [&](nrbf::Graph& g) { g.root = std::get<nrbf::NodeRef>(*root(g).member("profileData")); }},
      {"has no member adDay", [&](nrbf::Graph& g) { classInfo(g, root(g))->memberNames[4] = "adDays"; }},
      {"adCount is not of type Int32", [&](nrbf::Graph& g) {
         classInfo(g, root(g))->memberTypes[3] = nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Single);
         *root(g).member("adCount") = nrbf::Primitive::single(1);
       }},
      {"lastLevelPlayed is not a string", [&](nrbf::Graph& g) { *root(g).member("lastLevelPlayed") = root(g).values[1]; }},
      // The record just read, of another class, where the next one belongs.
      {"should hold a CharacterItems",
       [&](nrbf::Graph& g) { *root(g).member("characterItems") = *root(g).member("characterUpgrades"); }},
      {"claims 17 items", [&](nrbf::Graph& g) {
         auto& list = *g.classAt(std::get<nrbf::NodeRef>(*root(g).member("levels_progress")));
         *list.member("_size") = nrbf::Primitive::int32(17);
       }},
      {"null or non-record item", [&](nrbf::Graph& g) {
         auto& list = *g.classAt(std::get<nrbf::NodeRef>(*root(g).member("levels_progress")));
         g.arrayAt(std::get<nrbf::NodeRef>(*list.member("_items")))->items[3] = std::monostate{};
       }},
  };
  for (const auto& [message, edit] : edits) {
    // A new graph for each edit keeps one defect from hiding another.
    nrbf::Graph graph = SaveCodec::toGraph(data);
    edit(graph);
    try {
      SaveCodec::decode(nrbf::Writer::write(graph));
      // Reached only if decode did not throw. It records the failure without leaving the loop, so
      // the remaining edits still run.
      ADD_FAILURE() << message << ": accepted";
    } catch (const SaveFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
          << message << ": " << e.what();
    }
  }
}

TEST(SaveCodec, AbsentRecordsReadAsNewOnes) {
  nrbf::Graph graph = SaveCodec::toGraph(playedSave());
  auto& root = *graph.classAt(graph.root);
  *root.member("characterItems") = std::monostate{};
  *root.member("levels_progress") = std::monostate{};
  // A null reference where a record belongs is accepted and gives a default record or an empty
  // list, while the fields left alone, such as the player name, keep their values.
  const PlayerData read = SaveCodec::decode(nrbf::Writer::write(graph));
  EXPECT_EQ(read.characterItems.units, 0);
  EXPECT_TRUE(read.levels_progress.empty());
  EXPECT_EQ(read.profileData.playerName, "TANKER");
}

// Real saves: the first-run save the game writes and one after some play.
std::vector<std::vector<std::uint8_t>> realSaves() {
  // Declared before the runtime so that it is destroyed after it, and the data directory exists
  // for as long as the runtime does.
  TempDir dir;
  engine::Runtime runtime(KESTRAVA_SOURCE_DIR "/content");
  runtime.setDataDirectory(dir.path().string());
  // The manager is static state that an earlier test may have left initialised, so it is shut down
  // before init and again once the file has been read.
  GameManager::shutdown();
  GameManager::init(runtime);
  auto firstRun = TempDir::read(GameManager::saveLocation());
  GameManager::shutdown();
  return {firstRun, SaveCodec::encode(playedSave())};
}

TEST(SaveCodec, EveryTruncationAndManyCorruptionsOfRealSavesFailCleanly) {
  // The fixed seed gives the same corruptions on each run, so a failure can be repeated.
  std::mt19937 random(2024);
  for (const auto& bytes : realSaves()) {
    // Runs from the empty stream up to one byte short of the whole, so even losing just the final
    // byte has to be noticed.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_THROW(SaveCodec::decode(std::span(bytes).first(length)), SaveFormatError) << length;
    }
    // Every byte set to a few telling values, then random bytes at random places: each read
    // either gives a save or a SaveFormatError, never anything else.
    int readable = 0;
    const auto attempt = [&](std::vector<std::uint8_t> corrupt) {
      try {
        SaveCodec::decode(corrupt);
        ++readable;
      } catch (const SaveFormatError&) {
      }
    };
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      for (const std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
        auto corrupt = bytes;
        corrupt[at] = value;
        attempt(std::move(corrupt));
      }
    }
    for (int i = 0; i < 20000; ++i) {
      auto corrupt = bytes;
      // The right side of an assignment is evaluated first, so the new value is drawn before the
      // position. Splitting this line the other way round would change which corruptions are
      // tried.
      corrupt[random() % corrupt.size()] = static_cast<std::uint8_t>(random());
      attempt(std::move(corrupt));
    }
    EXPECT_GT(readable, 0);  // changed values inside strings and numbers still read
  }
}

}  // namespace
