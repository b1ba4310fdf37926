// Start-up of the game module on the phone page (placed before the generated code, sharing its
// scope): content and save folders, IndexedDB for the save, audio unlocked by the first touch and
// a small state query for the page's scripts.

// Every AudioContext the module makes is kept, so that the first touch can start them all:
// browsers keep audio suspended until the page has been touched. Making one takes the browser
// tens of milliseconds, which the game's start would wait for: one is made while the code still
// downloads (kestravaAudioEarly, once this page may play) and handed to the first request for a
// context with the default options, as the game's sound makes.
var kestravaAudioContexts = [];
var kestravaAudioEarly = function () {};
(function () {
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var early = null;
  function Tracked(options) {
    var context = early && options === undefined ? early : new Base(options);
    if (context === early) early = null;
    kestravaAudioContexts.push(context);
    return context;
  }
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  kestravaAudioEarly = function () {
    if (early || kestravaAudioContexts.length) return;
    try {
      early = new Base();
    } catch (e) {
      early = null;  // the game's own request reports it
    }
  };
})();

Module["kestravaResumeAudio"] = function () {
  kestravaAudioContexts.forEach(function (context) {
    if (context.state === "suspended") context.resume();
  });
};

// The save folder is where SDL puts the preference folder ("/libsdl/" + app name); IndexedDB holds it
// between visits (web/save-store.js). The game starts only once the saved files have been read back.
var kestravaSaveFolder = "/libsdl/Kestrava";
var kestravaSync = {};
Module["kestravaSync"] = kestravaSync;
var kestravaStore = typeof indexedDB === "undefined" ? null
  : kestravaSaveStore({ indexedDB: indexedDB, folder: kestravaSaveFolder, state: kestravaSync });

// One game per browser profile: the page that holds the lock plays; another one says the game is
// open in another tab, neither reads nor writes the save, and plays once that tab has closed (then
// reading the save that tab left). Browsers without Web Locks settle it on a BroadcastChannel
// (web/turn-channel.js); those with neither play in every tab. `by` says which way this page took.
var kestravaTurn = { playing: false, waiting: false, callbacks: [], by: "none" };
Module["kestravaTurn"] = kestravaTurn;
function kestravaWhenPlaying(callback) {
  if (kestravaTurn.playing) callback();
  else kestravaTurn.callbacks.push(callback);
}
(function () {
  function play() {
    kestravaTurn.playing = true;
    kestravaTurn.waiting = false;
    if (Module["kestravaOpenElsewhere"]) Module["kestravaOpenElsewhere"](false);
    // The save is read as soon as this page may play, while the game still downloads.
    if (kestravaStore) kestravaStore.read(function () {});
    kestravaAudioEarly();
    kestravaTurn.callbacks.splice(0).forEach(function (callback) { callback(); });
    return new Promise(function () {});  // held for the life of the page
  }
  function wait() {
    kestravaTurn.waiting = true;
    if (Module["kestravaOpenElsewhere"]) Module["kestravaOpenElsewhere"](true);
  }
  var locks = typeof navigator !== "undefined" && navigator.locks;
  if (locks) {
    kestravaTurn.by = "locks";
    locks.request("kestrava-game", { ifAvailable: true }, function (lock) {
      if (lock) return play();
      wait();
      locks.request("kestrava-game", play);
    });
    return;
  }
  if (typeof BroadcastChannel === "undefined") return play();
  kestravaTurn.by = "channel";
  var turn = kestravaTurnByChannel({
    channel: new BroadcastChannel("kestrava-game"),
    play: play,
    wait: wait,
    // Another page plays too: this one stops saving and starts again, to wait for its turn.
    yieldTurn: function () {
      kestravaTurn.playing = false;
      location.reload();
    },
    answerMs: 400,
  });
  window.addEventListener("pagehide", function () { turn.leave(); });
  // Back from the browser's page cache, the page may no longer have the turn: it asks afresh.
  window.addEventListener("pageshow", function (event) {
    if (event.persisted) {
      kestravaTurn.playing = false;
      location.reload();
    }
  });
  turn.ask();
})();

// The content past the first level (the music, the other levels) is a second package, fetched once
// the game runs (kestravaFetchRest, from the page) and tried again until it comes; until then the
// game waits for a file it lacks rather than reporting it missing.
var kestravaRest = { name: "kestrava-content-rest.data", script: "kestrava-content-rest.js", arrived: false, tries: 0 };
Module["kestravaRest"] = kestravaRest;
Module["kestravaFetchRest"] = function () {
  if (kestravaRest.started) return;
  kestravaRest.started = true;
  function arrived() {
    // The game may not have made its runtime yet: hand the news over once it has.
    if (Module["_kestrava_content_arrived"]()) kestravaRest.arrived = true;
    else setTimeout(arrived, 50);
  }
  var remove = Module["removeRunDependency"];
  Module["removeRunDependency"] = function (id) {
    remove(id);
    if (id === "datafile_" + kestravaRest.name) arrived();
  };
  function fetchData() {
    kestravaRest.tries++;
    fetch(kestravaRest.name).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.arrayBuffer();
    }).then(function (data) {
      // The package's script takes the bytes fetched here rather than fetching them again.
      Module["getPreloadedPackage"] = function (name) { return name === kestravaRest.name ? data : null; };
      var script = document.createElement("script");
      script.src = kestravaRest.script;
      script.onerror = function () { setTimeout(function () { document.body.appendChild(script.cloneNode()); }, 2000); };
      document.body.appendChild(script);
    }).catch(function (error) {
      console.warn("kestrava: the rest of the game could not be fetched (" + error + "); trying again");
      setTimeout(fetchData, Math.min(30000, 1000 * kestravaRest.tries));
    });
  }
  fetchData();
};

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["KESTRAVA_CONTENT"] = "/content";
  ENV["KESTRAVA_CONTENT_ARRIVING"] = "1";
  FS.mkdirTree(kestravaSaveFolder);
  addRunDependency("kestrava-save");
  kestravaWhenPlaying(function () {
    if (!kestravaStore) {
      console.error("kestrava: this browser offers no IndexedDB: the game will not be saved");
      removeRunDependency("kestrava-save");
      return;
    }
    kestravaStore.load(FS, function (error) {
      if (error && Module["kestravaStorageProblem"]) Module["kestravaStorageProblem"]();
      removeRunDependency("kestrava-save");
    });
  });
});

// Copies the save folder to IndexedDB (see web/save-store.js); nothing before the save was read.
Module["persistDataDirectory"] = function () {
  if (kestravaStore && kestravaTurn.playing) kestravaStore.persist();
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
