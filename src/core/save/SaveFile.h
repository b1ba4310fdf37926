#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The save file on disk. Every replacement is atomic: the new content goes to a temporary file in
// the same directory, is flushed to the disk, then renamed over the old file (and the directory
// flushed), so a crash or power cut at any moment leaves either the old file or the new one whole.
class SaveFile {
 public:
  // An operation on the file failed; the message names the path and the reason.
  class Error : public std::runtime_error {
   public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
  };

  // The largest save read: the game's own saves take a few kilobytes.
  static constexpr std::size_t kMaxBytes = 16u << 20;

  static bool exists(const std::string& path);
  // The whole file. Only a regular file (or a link to one) of at most kMaxBytes is read; a FIFO, a
  // device or a folder is refused without blocking on it.
  static std::vector<std::uint8_t> read(const std::string& path);

  // The file that writing `path` changes: `path` itself, or the end of the chain of symbolic links
  // it starts (so that a linked save is written through its link, the link kept).
  static std::string writeTarget(const std::string& path);
  // Removes a temporary file that an interrupted replacement left beside the file (or any other entry
  // but a folder at its name); true if one was there.
  static bool removeStaleTemporary(const std::string& path);

  // Makes `path` hold exactly `bytes` (a new file, or any old one replaced whole). Through a
  // symbolic link, the file it leads to is replaced.
  static void replace(const std::string& path, std::span<const std::uint8_t> bytes);

  // Makes `path` hold what writing `stream` over the file's first bytes would leave: the stream,
  // then whatever tail of the old content lies beyond it.
  static void overwrite(const std::string& path, std::span<const std::uint8_t> stream);

  // Renames the file to `path` + ".corrupt-" + `stamp` (with "-2", "-3", ... when that name is
  // taken) and returns the new path. Never replaces an existing file.
  static std::string keepAside(const std::string& path, const std::string& stamp);
};
