/*
 * Holds the direct save reader and writer, SaveStream, to the results of the general way through
 * an nrbf graph. Where the direct writer accepts a save, its bytes must equal the general ones,
 * and where the direct reader accepts a stream, the general reader must accept it with the same
 * values. Refusing is allowed: read then returns no value and write returns false, and the general
 * way takes over. The helpers level() and withLevels() build the saves, and shapes() varies them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/save/SaveCodec.h"
#include "core/save/SaveFormatError.h"
#include "core/save/SaveStream.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace {

// All values follow from n, so levels can be told apart: level(3) is "A3" with result 4.5, not
// completed, 3 stars.
std::shared_ptr<LevelProgress> level(int n, std::vector<int> coins = {}) {
  auto l = std::make_shared<LevelProgress>();
  l->levelID = "A" + std::to_string(n);
  l->result = static_cast<float>(n) * 1.5f;
  l->completed = n % 2 == 0;
  l->numStars = n % 4;
  l->coinsCollected = std::move(coins);
  return l;
}

PlayerData withLevels(int count, const std::function<void(PlayerData&)>& change = {}) {
  PlayerData p;
  // Each entry is an object of its own. A repeated one would make the direct writer refuse the
  // save.
  for (int i = 1; i <= count; ++i) p.levels_progress.push_back(level(i));
  p.lastLevelPlayed = "Scenes/Levels/L_1";
  p.profileData.playerName = "Player_7";
  p.profileData.playerGUID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  p.VERSION = 2;
  // Runs last, so a change can override the defaults and reach into the levels already added. An
  // empty function counts as false and is skipped.
  if (change) change(p);
  return p;
}

// Saves of every shape the direct way must write as the general writer does.
std::vector<std::pair<const char*, PlayerData>> shapes() {
  // The level counts follow from list capacities of 4, 8, 16 and so on. Three levels leave one
  // null slot, four leave none, 46 leave 18 of 64, and 513 need 1024 slots and so leave 511.
  return {
      {"records as constructed", PlayerData()},
      {"no level", withLevels(0)},
      {"three levels (one null after them)", withLevels(3)},
      {"four levels (a full array)", withLevels(4)},
      {"the campaign", withLevels(46)},
      {"513 levels (a run of 511 nulls)", withLevels(513)},
      {"absent strings", withLevels(2, [](PlayerData& p) {
         p.lastLevelPlayed.reset();
         p.profileData.playerName.reset();
         p.profileData.playerGUID.reset();
         p.levels_progress[1]->levelID.reset();
       })},
      {"long strings (two- and three-byte lengths)", withLevels(1, [](PlayerData& p) {
         // String lengths are stored seven bits to a byte. One byte reaches 127, so 200 takes two,
         // and two bytes reach 16383, so 20000 takes three.
         p.profileData.playerName = std::string(200, 'N');
         p.lastLevelPlayed = std::string(20000, 'L');
         // Mixes characters of three, one and four UTF-8 bytes. The stored length counts bytes,
         // here 11, and not the 4 characters.
         p.levels_progress[0]->levelID = "\xE5\x9D\xA6\xE5\x85\x8B \xF0\x9F\x9A\x80";
       })},
      {"coins here and there", withLevels(7, [](PlayerData& p) {
         // One and four coins both get four slots, five get eight and nine get sixteen, so partly
         // filled and exactly full arrays both occur.
         p.levels_progress[0]->coinsCollected = {1};
         p.levels_progress[2]->coinsCollected = {1, 2, 3, 4};
         p.levels_progress[3]->coinsCollected = {1, 2, 3, 4, 5};
         p.levels_progress[6]->coinsCollected = {9, 8, 7, 6, 5, 4, 3, 2, 1};
       })},
      {"extreme values", withLevels(2, [](PlayerData& p) {
         p.adCount = std::numeric_limits<int>::min();
         p.adYear = std::numeric_limits<int>::max();
         p.notificationShowed = true;
         p.levels_progress[0]->result = std::numeric_limits<float>::quiet_NaN();
         p.levels_progress[1]->result = -std::numeric_limits<float>::infinity();
         p.settingsData = {true, false, true, true};
         p.TutorialsData = {true, false, -1, 99};
         p.characterUpgrades = {1, 2, 3, 4};
       })},
  };
}

TEST(SaveStream, WritesTheGeneralWritersBytesAndReadsThemBack) {
  for (const auto& [what, data] : shapes()) {
    std::vector<std::uint8_t> direct;
    ASSERT_TRUE(SaveStream::write(data, direct)) << what;
    // Built by way of the graph and not with SaveCodec::encode, so the expected bytes come from
    // the general writer whatever encode does.
    const std::vector<std::uint8_t> general = nrbf::Writer::write(SaveCodec::toGraph(data));
    EXPECT_EQ(direct, general) << what;
    const std::optional<PlayerData> read = SaveStream::read(direct);
    ASSERT_TRUE(read) << what;
    // Compared as written again, so that a NaN counts as the same bits.
    EXPECT_EQ(nrbf::Writer::write(SaveCodec::toGraph(*read)), general) << what;
  }
}

TEST(SaveStream, OtherLayoutsAreLeftToTheGeneralWay) {
  const PlayerData data = withLevels(5);
  // A modification counter the game never writes: valid, and read the general way.
  nrbf::Graph graph = SaveCodec::toGraph(data);
  nrbf::ClassObject* root = graph.classAt(graph.root);
  nrbf::ClassObject* list = graph.classAt(std::get<nrbf::NodeRef>(*root->member("levels_progress")));
  *list->member("_version") = nrbf::Primitive::int32(77);
  const auto other = nrbf::Writer::write(graph);
  // The direct reader gives up on a layout it does not expect, even though the stream is valid.
  // decode still reads it, and the counter does not count as a save value.
  EXPECT_FALSE(SaveStream::read(other));
  EXPECT_TRUE(SaveCodec::decode(other).sameValues(data));
  // One record listed twice stays one object: written the general way.
  PlayerData repeated = data;
  repeated.levels_progress.push_back(repeated.levels_progress[0]);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(SaveStream::write(repeated, bytes));
  // A refused write must leave the output empty, so that a caller can go on to the general way
  // with the same buffer.
  EXPECT_TRUE(bytes.empty());
  const PlayerData back = SaveCodec::decode(SaveCodec::encode(repeated));
  // Compares pointers: the sixth entry must be the very object of the first after reading, not an
  // equal copy.
  EXPECT_EQ(back.levels_progress[0], back.levels_progress[5]);
}

TEST(SaveStream, AStreamItReadsIsOneTheGeneralReaderReadsTheSame) {
  // Every truncation, and every byte changed two ways: whatever the direct reader accepts, the
  // general reader accepts with the same records.
  PlayerData data = withLevels(6);
  data.levels_progress[1]->coinsCollected = {4, 5};
  const auto good = SaveCodec::encode(data);
  // Calls the reader and fromGraph itself, so no direct reading can slip in. Any standard
  // exception counts as a refusal, because the two steps need not throw the same type.
  const auto general = [](const std::vector<std::uint8_t>& bytes) -> std::optional<PlayerData> {
    try {
      return SaveCodec::fromGraph(nrbf::Reader::read(bytes));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  for (std::size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(SaveStream::read(std::span(good).first(length))) << length;
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    // XOR with a value other than zero is sure to change the byte. 0xFF turns all eight bits and
    // 0x01 only the lowest, so 0x05 becomes 0xFA and then 0x04.
    for (const std::uint8_t flip : {std::uint8_t{0xFF}, std::uint8_t{0x01}}) {
      std::vector<std::uint8_t> bad = good;
      bad[at] ^= flip;
      const std::optional<PlayerData> direct = SaveStream::read(bad);
      // The rule holds one way only: the direct reader may refuse a stream that the general one
      // can read.
      if (!direct) continue;
      const std::optional<PlayerData> slow = general(bad);
      // Stops here if the general reader refused, since the next check dereferences its result.
      ASSERT_TRUE(slow) << "byte " << at;
      EXPECT_TRUE(direct->sameValues(*slow)) << "byte " << at;
    }
  }
}

}  // namespace
