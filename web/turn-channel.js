// One game per browser profile where the browser has no Web Locks (web/pre.js uses this only
// then): the game's pages talk on a BroadcastChannel.
//
// A page asks who plays ("who", with the moment it opened); the playing page answers ("playing").
// Hearing no answer within `answerMs`, the page plays and says so. Pages asking at once leave the
// turn to the one that opened first: a page that hears an earlier page ask gives way, and one that
// hears a later page ask repeats its question, in case the later one missed it. A page that gave
// way waits (`wait`) and asks again when the playing page says it leaves ("closed", as it is
// hidden for good). Should two pages find that both play (one was frozen in the background and
// missed the question), the one that began playing later gives way: `yieldTurn` (the page reloads,
// writing nothing, and then waits).
//
//   kestravaTurnByChannel({ channel, play, wait, yieldTurn, answerMs, now, later })
function kestravaTurnByChannel(options) {
  var channel = options.channel;
  var now = options.now || function () { return Date.now(); };
  var later = options.later || function (callback, ms) { setTimeout(callback, ms); };
  var me = { id: Math.random().toString(36).slice(2) + now().toString(36), since: now() };
  var asking = false;
  var gaveWay = false;
  var playingSince = 0;
  var before = function (a, b) { return a.since < b.since || (a.since === b.since && a.id < b.id); };
  function post(kind) {
    channel.postMessage({ kind: kind, id: me.id, since: kind === "playing" ? playingSince : me.since });
  }
  function ask() {
    asking = true;
    gaveWay = false;
    post("who");
    later(function () {
      asking = false;
      if (gaveWay) return options.wait();
      playingSince = now();
      post("playing");
      options.play();
    }, options.answerMs);
  }
  channel.onmessage = function (event) {
    var message = event.data || {};
    if (typeof message.id !== "string" || typeof message.since !== "number") return;
    if (message.kind === "who") {
      if (playingSince) post("playing");
      else if (asking && before(message, me)) gaveWay = true;
      else if (asking) post("who");
    } else if (message.kind === "playing") {
      if (!playingSince) {
        gaveWay = true;
      } else if (before({ id: me.id, since: playingSince }, message)) {
        post("playing");  // the later one gives way once it hears this
      } else {
        playingSince = 0;
        options.yieldTurn();
      }
    } else if (message.kind === "closed") {
      if (!playingSince && !asking) ask();
    }
  };
  return {
    ask: ask,
    // The page is left: a playing page gives up its turn.
    leave: function () {
      if (playingSince) post("closed");
      playingSince = 0;
    },
  };
}
