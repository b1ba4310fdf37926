#include <gtest/gtest.h>

#include "MonoOracle.h"
#include "SaveGraphs.h"
#include "core/save/SaveCodec.h"
#include "support/TempDir.h"

namespace {

// The files the reference serializer wrote for every test graph, made once per test process.
class Conformance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir();
    MonoOracle::instance().run({"write-graphs", folder_->path().string()});
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::vector<std::uint8_t> referenceBytes(const std::string& name) {
    return TempDir::read(folder_->file(name + ".dat"));
  }
  static TempDir* folder_;
};

TempDir* Conformance::folder_ = nullptr;

TEST_F(Conformance, ReadsWhatTheReferenceSerializerWrote) {
  for (const std::string& name : savegraphs::names()) {
    const auto bytes = referenceBytes(name);
    ASSERT_FALSE(bytes.empty()) << name;
    const PlayerData read = SaveCodec::decode(bytes);
    EXPECT_EQ(savegraphs::dump(read), savegraphs::dump(savegraphs::build(name))) << name;
  }
}

TEST_F(Conformance, ReferenceSerializerReadsOurFiles) {
  for (const std::string& name : savegraphs::names()) {
    const PlayerData graph = savegraphs::build(name);
    const std::string file = folder_->file("ours-" + name + ".dat");
    auto bytes = SaveCodec::encode(graph);
    // The tail a shorter rewrite leaves behind the message end must not disturb the reader either.
    bytes.insert(bytes.end(), {0x05, 0x00, 0xff, 0x0b, 0x42});
    TempDir::write(file, bytes);
    EXPECT_EQ(MonoOracle::instance().run({"dump", file}), savegraphs::dump(graph)) << name;
  }
}

TEST_F(Conformance, OurBytesAreTheReferenceSerializersBytes) {
  for (const std::string& name : savegraphs::names()) {
    if (name == "sharedStrings") continue;  // the reference writes a shared string once; we write each field's
    const auto ours = SaveCodec::encode(savegraphs::build(name));
    EXPECT_EQ(ours, referenceBytes(name)) << name;
    // What the reference serializer writes back after reading our file is our file again.
    const std::string in = folder_->file("again-in-" + name + ".dat");
    const std::string out = folder_->file("again-out-" + name + ".dat");
    TempDir::write(in, ours);
    MonoOracle::instance().run({"reserialize", in, out});
    EXPECT_EQ(TempDir::read(out), ours) << name;
  }
}

}  // namespace
