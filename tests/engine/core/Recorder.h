/*
 * Lets a test assert the exact order in which the engine calls its components, by having each
 * callback append an entry to one list shared by all instances.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Writes every engine call it receives into a shared journal as "<object>.<call>".
class Recorder : public engine::Component {
 public:
  // Lives as long as the process and is not emptied here, so a test clears it before the calls it
  // wants to compare.
  static std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
  }
  std::string label;
  int order = 0;
  engine::Ref<engine::GameObject> peer;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur"); }
  void onApplicationQuit() override { note("quit"); }

  static void registerWith(engine::ComponentRegistry& registry) {
    registry.add<Recorder>("Recorder", {engine::field("label", &Recorder::label), engine::field("order", &Recorder::order),
                                        engine::field("peer", &Recorder::peer)});
  }

 private:
  // A label, when set, replaces the object's name, which keeps entries apart when instances share
  // a name.
  void note(const char* call) { journal().push_back((label.empty() ? gameObject().name() : label) + "." + call); }
};
