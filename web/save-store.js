// The save folder's copy in IndexedDB (placed before the generated code, sharing its scope; node
// loads it alone for web/test/save-store-test.mjs). One record per path under the folder, in the
// layout earlier builds used: a database named after the folder, its store "FILE_DATA" keyed by
// path, each record { timestamp: Date, mode, contents: bytes (files only) }.
//
// Reading never drops what a record holds: bytes are kept whatever the record's timestamp or mode
// says, and a record with no bytes to read becomes, at its own path, a file holding a description
// of it, which the game then treats as any unreadable file (a save is kept aside and the player is
// told). Writing copies what changed since the last copy in one transaction; a copy that fails, in
// any way, ends, is counted, and leaves its files to the next copy.
function kestravaSaveStore(options) {
  var FS = null;  // the module's file system, from `load` on
  var idb = options.indexedDB;
  var folder = options.folder;
  var log = options.log || function (text) { console.error(text); };
  var STORE = "FILE_DATA";
  var VERSION = 21;
  var DIRECTORY = 0o40000, FILE = 0o100000, TYPE = 0o170000;

  var state = options.state || {};
  ["started", "finished", "failed"].forEach(function (name) { state[name] = 0; });
  state.running = state.again = state.loaded = state.blocked = false;
  var known = {};  // path -> { mtime, bytes } as IndexedDB holds it after the last read or copy
  var db = null;

  function open(done) {
    if (db) return done(null, db);
    var request;
    try {
      request = idb.open(folder, VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      var opened = request.result;
      var store = opened.objectStoreNames.contains(STORE)
        ? request.transaction.objectStore(STORE) : opened.createObjectStore(STORE);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = function () {
      db = request.result;
      // Another page upgrading the database, or the browser closing it: open again next time.
      db.onversionchange = function () { db.close(); db = null; };
      db.onclose = function () { db = null; };
      done(null, db);
    };
    request.onerror = function (event) {
      if (event && event.preventDefault) event.preventDefault();
      done(request.error || new Error("IndexedDB did not open"));
    };
  }

  // The bytes a record's contents hold, or null when they hold none.
  function bytesOf(contents) {
    if (contents instanceof Uint8Array) return contents;
    if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
    if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
    if (Array.isArray(contents) && contents.length > 0 &&
        contents.every(function (b) { return Number.isInteger(b) && b >= 0 && b <= 255; })) {
      return Uint8Array.from(contents);
    }
    return null;
  }

  function timeOf(timestamp) {
    var time = timestamp instanceof Date ? timestamp.getTime()
      : typeof timestamp === "number" || typeof timestamp === "string" ? new Date(timestamp).getTime() : NaN;
    return isFinite(time) ? time : null;
  }

  // What an unreadable record held, as text: its fields, bytes and nested values spelled out.
  function describe(path, value) {
    var seen = [];
    var text;
    try {
      text = JSON.stringify(value, function (key, v) {
        if (v instanceof Date) return "Date(" + v.getTime() + ")";
        if (ArrayBuffer.isView(v) || v instanceof ArrayBuffer) return Array.from(bytesOf(v));
        if (typeof v === "bigint") return String(v);
        if (v && typeof v === "object") {
          if (seen.indexOf(v) >= 0) return "(cycle)";
          seen.push(v);
        }
        return v === undefined ? "(undefined)" : v;
      });
    } catch (e) {
      text = JSON.stringify(String(value));
    }
    return new TextEncoder().encode("unreadable IndexedDB record for " + path + ":\n" + text + "\n");
  }

  function parentOf(path) {
    return path.slice(0, path.lastIndexOf("/")) || "/";
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // Puts the records into the folder; returns the paths whose records were not in good form.
  function restore(records) {
    var mended = [];
    var directories = records.filter(function (r) {
      return (r.value && typeof r.value === "object" && (r.value.mode & TYPE) === DIRECTORY && bytesOf(r.value.contents) === null);
    });
    directories.forEach(function (r) {
      FS.mkdirTree(r.key);
      var time = timeOf(r.value.timestamp);
      if (time !== null) known[r.key] = { mtime: time, bytes: null };
      else mended.push(r.key);
    });
    records.forEach(function (r) {
      if (directories.indexOf(r) >= 0) return;
      var value = r.value && typeof r.value === "object" ? r.value : {};
      var bytes = bytesOf(value.contents);
      if (bytes === null) bytes = bytesOf(r.value);
      var time = timeOf(value.timestamp);
      var whole = ArrayBuffer.isView(value.contents) && value.timestamp instanceof Date && time !== null && (value.mode & TYPE) === FILE;
      if (bytes === null) bytes = describe(r.key, r.value);
      if (!whole) mended.push(r.key);
      FS.mkdirTree(parentOf(r.key));
      if (FS.analyzePath(r.key).exists && FS.isDir(FS.stat(r.key).mode)) return;
      FS.writeFile(r.key, bytes);
      if (time !== null) FS.utime(r.key, time, time);
      // A record in good form is known as it is; a mended one is copied back at the next copy.
      if (whole) known[r.key] = { mtime: FS.stat(r.key).mtime.getTime(), bytes: FS.readFile(r.key) };
    });
    return mended;
  }

  // Reads every record of the folder, once; `done(error, records)`. It may start before the module
  // has its file system, so that the read overlaps the download.
  var reading = null;
  function read(done) {
    if (!reading) {
      reading = { over: false, error: null, records: [], waiting: [] };
      var finish = function (error) {
        if (reading.over) return;
        reading.over = true;
        reading.error = error;
        reading.waiting.forEach(function (callback) { callback(error, reading.records); });
      };
      open(function (error, opened) {
        if (error) return finish(error);
        try {
          var transaction = opened.transaction([STORE], "readonly");
          var cursor = transaction.objectStore(STORE).openCursor();
          cursor.onsuccess = function () {
            var at = cursor.result;
            if (!at) return;
            var key = at.primaryKey;
            if (typeof key === "string" && (key === folder || key.indexOf(folder + "/") === 0)) {
              reading.records.push({ key: key, value: at.value });
            }
            at.continue();
          };
          transaction.oncomplete = function () { finish(null); };
          transaction.onabort = function () { finish(transaction.error || new Error("the read was cut off")); };
        } catch (e) {
          finish(e);
        }
      });
    }
    if (reading.over) done(reading.error, reading.records);
    else reading.waiting.push(done);
  }

  // Puts the folder read back from IndexedDB into `fileSystem`; `done(error, mended)`. On an error
  // nothing is written over IndexedDB for the rest of the visit: what it holds could not be seen,
  // so it is left as it is.
  function load(fileSystem, done) {
    FS = fileSystem;
    read(function (error, records) {
      var mended = [];
      if (!error) {
        try {
          mended = restore(records);
          if (mended.length) log("kestrava: IndexedDB records not in good form, read as files: " + mended.join(", "));
        } catch (e) {
          error = e;
        }
      }
      if (error) {
        state.blocked = true;
        log("kestrava: the saved game could not be read from IndexedDB: " + error +
            "; nothing will be saved in this visit");
      } else {
        state.loaded = true;
      }
      done(error || null, mended);
    });
  }

  // Every directory and file under the folder, with its time and (for files) bytes.
  function scan() {
    var found = {};
    var top = FS.stat(folder);
    found[folder] = { mtime: top.mtime.getTime(), mode: top.mode, bytes: null };
    (function walk(path) {
      FS.readdir(path).forEach(function (name) {
        if (name === "." || name === "..") return;
        var child = path + "/" + name;
        var stat = FS.stat(child);
        if (FS.isDir(stat.mode)) {
          found[child] = { mtime: stat.mtime.getTime(), mode: stat.mode, bytes: null };
          walk(child);
        } else if (FS.isFile(stat.mode)) {
          found[child] = { mtime: stat.mtime.getTime(), mode: stat.mode, bytes: FS.readFile(child) };
        }
      });
    })(folder);
    return found;
  }

  // A directory's record only says that it exists; a file's holds its time and bytes.
  function changed(entry, before) {
    if (!before) return true;
    if (entry.bytes === null) return before.bytes !== null;
    return before.mtime !== entry.mtime || !sameBytes(entry.bytes, before.bytes);
  }

  // Copies what changed in the folder to IndexedDB. A request while a copy runs makes one more copy
  // once it ends, so the last write always lands and copies never overlap.
  function persist() {
    if (!state.loaded) return;
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    state.started++;
    var ended = false;
    function end(error) {
      if (ended) return;
      ended = true;
      state.running = false;
      state.finished++;
      if (error) {
        state.failed++;
        log("kestrava: the game could not be saved to IndexedDB: " + error);
      }
      if (state.again) {
        state.again = false;
        persist();
      }
    }
    try {
      var local = scan();
      var writes = Object.keys(local).filter(function (path) { return changed(local[path], known[path]); });
      var removes = Object.keys(known).filter(function (path) { return !(path in local); });
      if (!writes.length && !removes.length) return end(null);
      open(function (error, opened) {
        if (error) return end(error);
        try {
          var transaction = opened.transaction([STORE], "readwrite");
          var store = transaction.objectStore(STORE);
          writes.forEach(function (path) {
            var entry = local[path];
            var record = { timestamp: new Date(entry.mtime), mode: entry.mode };
            if (entry.bytes !== null) record.contents = entry.bytes;
            store.put(record, path);
          });
          removes.forEach(function (path) { store.delete(path); });
          transaction.oncomplete = function () {
            writes.forEach(function (path) { known[path] = { mtime: local[path].mtime, bytes: local[path].bytes }; });
            removes.forEach(function (path) { delete known[path]; });
            end(null);
          };
          transaction.onabort = function () { end(transaction.error || new Error("the copy was cut off")); };
        } catch (e) {
          // A closed connection throws here: the next copy opens a new one.
          db = null;
          end(e);
        }
      });
    } catch (e) {
      end(e);
    }
  }

  return { state: state, read: read, load: load, persist: persist };
}
