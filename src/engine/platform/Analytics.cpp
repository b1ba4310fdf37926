/*
 * Turns analytics events into text lines and appends them to a log in the configured directory;
 * while no directory is set, events are dropped.
 */
#include "engine/platform/Analytics.h"

#include <fstream>

namespace engine {

void LocalFileAnalytics::initialize() { append("initialize"); }

void LocalFileAnalytics::progressionEvent(ProgressionStatus status, const std::string& name) {
  const char* text = status == ProgressionStatus::Start ? "start" : status == ProgressionStatus::Complete ? "complete" : "fail";
  append(std::string("progression ") + text + " " + name);
}

void LocalFileAnalytics::append(const std::string& line) {
  if (directory_.empty()) return;
  // Append mode keeps earlier lines; if the open fails, the event is lost silently.
  std::ofstream out(directory_ + "/analytics.log", std::ios::app);
  if (out) out << line << '\n';
}

}  // namespace engine
