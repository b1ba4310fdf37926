#pragma once
#include <string>

#include "engine/core/Color.h"

namespace engine {

// One local notification of the app.
struct LocalNotification {
  std::string title;
  std::string text;
  double delaySeconds = 0;          // from now
  std::string smallIcon = "message";  // the kind of small icon
  Color color{1, 1, 1, 1};          // tint of the small icon
  bool largeAppIcon = true;         // the app's icon as the large icon
  bool sound = true;
};

// Local notifications of the app: cancel every pending one, or schedule one.
class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void cancelAll() = 0;
  virtual void schedule(const LocalNotification& notification) = 0;
};

}  // namespace engine
