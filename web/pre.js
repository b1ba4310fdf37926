// Start-up of the game module on the phone page (placed before the generated code, sharing its
// scope): content and save folders, IndexedDB for the save, audio unlocked by the first touch and
// a small state query for the page's scripts.

// Every AudioContext the module makes is kept, so that the first touch can start them all:
// browsers keep audio suspended until the page has been touched.
var kestravaAudioContexts = [];
(function () {
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  function Tracked(options) {
    var context = new Base(options);
    kestravaAudioContexts.push(context);
    return context;
  }
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
})();

Module["kestravaResumeAudio"] = function () {
  kestravaAudioContexts.forEach(function (context) {
    if (context.state === "suspended") context.resume();
  });
};

// The save folder is where SDL puts the preference folder ("/libsdl/" + app name); IndexedDB holds it
// between visits. The game starts only once the saved files have been read back.
var kestravaSaveFolder = "/libsdl/Kestrava";
var kestravaSync = { running: false, again: false, started: 0, finished: 0, failed: 0 };
Module["kestravaSync"] = kestravaSync;

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["KESTRAVA_CONTENT"] = "/content";
  FS.mkdirTree(kestravaSaveFolder);
  FS.mount(IDBFS, {}, kestravaSaveFolder);
  addRunDependency("kestrava-save");
  FS.syncfs(true, function (error) {
    if (error) console.error("kestrava: the saved game could not be read from IndexedDB: " + error);
    removeRunDependency("kestrava-save");
  });
});

// Copies the in-memory save folder to IndexedDB. A request while a copy runs makes one more copy
// once it ends, so the last write always lands and copies never overlap.
Module["persistDataDirectory"] = function () {
  if (kestravaSync.running) {
    kestravaSync.again = true;
    return;
  }
  kestravaSync.running = true;
  kestravaSync.started++;
  FS.syncfs(false, function (error) {
    kestravaSync.running = false;
    kestravaSync.finished++;
    if (error) {
      kestravaSync.failed++;
      console.error("kestrava: the game could not be saved to IndexedDB: " + error);
    }
    if (kestravaSync.again) {
      kestravaSync.again = false;
      Module["persistDataDirectory"]();
    }
  });
};

// A phone may close a hidden page without warning: copy the save when the page is hidden.
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden" && Module["calledRun"]) Module["persistDataDirectory"]();
});
window.addEventListener("pagehide", function () {
  if (Module["calledRun"]) Module["persistDataDirectory"]();
});

// The running game's state as an object (see src/app/web/PageState.cpp), or null before it starts.
Module["kestravaState"] = function () {
  if (!Module["calledRun"]) return null;
  return JSON.parse(UTF8ToString(Module["_kestrava_state"]()));
};

// The interface as the headless game's --ui-tree prints it: {"scene", "elements": [{"path", "rect":
// [x, y, w, h] in canvas pixels from the top-left, "interactable", ...}]}, or null before it starts.
Module["kestravaUiTree"] = function () {
  if (!Module["calledRun"]) return null;
  return JSON.parse(UTF8ToString(Module["_kestrava_ui_tree"]()));
};
