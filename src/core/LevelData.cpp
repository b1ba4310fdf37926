/*
 * Fills one table entry; the next-level numbers keep their -1 until set elsewhere.
 */
#include "core/LevelData.h"

LevelData::LevelData(std::string levelID_, float timerTarget_, MusicTracks musicID_, bool hasNextLevel_)
    : levelID(std::move(levelID_)), timerTarget(timerTarget_), musicID(musicID_), hasNextLevel(hasNextLevel_) {}
