#pragma once
#include <functional>
#include <string>

namespace engine {

enum class AdResult { Failed, Skipped, Finished };

// The video advertising service: placements are named advert slots; an empty name is the default one.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool isReady(const std::string& placement) const = 0;
  virtual bool isShowing() const = 0;
  // Shows an advert; `done` receives the result on the main thread. May throw.
  virtual void show(const std::string& placement, std::function<void(AdResult)> done) = 0;
};

// Desktop has no advertising: never ready, showing does nothing.
class NoAdService : public AdService {
 public:
  bool isReady(const std::string&) const override { return false; }
  bool isShowing() const override { return false; }
  void show(const std::string&, std::function<void(AdResult)>) override {}
};

}  // namespace engine
