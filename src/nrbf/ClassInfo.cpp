/*
 * Finds a member's position by linear search; of equal names the first wins.
 */
#include "nrbf/ClassInfo.h"

namespace nrbf {

int ClassInfo::indexOf(std::string_view memberName) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == memberName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace nrbf
