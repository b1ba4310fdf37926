// A small in-memory IndexedDB for node, enough for web/save-store.js: databases with versions and
// upgrades, object stores keyed out of line, put, delete and cursors in key order, transactions
// that commit only when they complete, values kept by structured clone as browsers do. Faults can
// be planted: `failOpen` (the open request errors), `abortNext` (the next read-write transaction
// aborts after its requests), `closed` (every `transaction()` throws, as on a closed connection).
const later = (f) => setTimeout(f, 0);

class DomError extends Error {
  constructor(name, message) {
    super(message);
    this.name = name;
  }
}

export class FakeIndexedDB {
  constructor() {
    this.databases = new Map();  // name -> { version, stores: Map(name -> Map(key -> value)) }
    this.failOpen = false;
    this.abortNext = false;
    this.closed = false;
    this.writes = 0;  // read-write transactions committed
  }

  // The records of a store, for a test to plant or read: a Map from key to value.
  store(database, name = "FILE_DATA") {
    if (!this.databases.has(database)) this.databases.set(database, { version: 21, stores: new Map() });
    const stores = this.databases.get(database).stores;
    if (!stores.has(name)) stores.set(name, new Map());
    return stores.get(name);
  }

  open(name, version) {
    const request = { result: null, error: null, transaction: null };
    later(() => {
      if (this.failOpen) {
        request.error = new DomError("UnknownError", "the database could not be opened");
        request.onerror?.({ preventDefault() {} });
        return;
      }
      let known = this.databases.get(name);
      const upgrade = !known || known.version < version;
      if (!known) this.databases.set(name, (known = { version, stores: new Map() }));
      const db = this.connection(known);
      request.result = db;
      if (upgrade) {
        known.version = version;
        request.transaction = { objectStore: (store) => this.storeView(known.stores.get(store), known.stores.get(store)) };
        request.onupgradeneeded?.({});
      }
      request.onsuccess?.({});
    });
    return request;
  }

  connection(known) {
    const fake = this;
    return {
      objectStoreNames: { contains: (name) => known.stores.has(name) },
      createObjectStore(name) {
        known.stores.set(name, new Map());
        return fake.storeView(known.stores.get(name), known.stores.get(name));
      },
      close() {},
      transaction(names, mode = "readonly") {
        if (fake.closed) throw new DomError("InvalidStateError", "the database connection is closing");
        for (const name of names) if (!known.stores.has(name)) throw new DomError("NotFoundError", `no store ${name}`);
        return fake.transactionOn(known, mode);
      },
    };
  }

  transactionOn(known, mode) {
    const staged = new Map([...known.stores].map(([name, records]) => [name, new Map(records)]));
    const queue = [];
    const transaction = {
      error: null,
      objectStore: (name) => this.storeView(staged.get(name), null, queue, mode),
    };
    later(() => {
      const step = () => {
        if (queue.length) {
          queue.shift()(step);
          return;
        }
        if (mode === "readwrite" && this.abortNext) {
          this.abortNext = false;
          transaction.error = new DomError("AbortError", "the transaction was aborted");
          transaction.onabort?.({});
          return;
        }
        if (mode === "readwrite") {
          for (const [name, records] of staged) {
            const kept = known.stores.get(name);
            kept.clear();
            for (const [key, value] of records) kept.set(key, value);
          }
          this.writes++;
        }
        transaction.oncomplete?.({});
      };
      step();
    });
    return transaction;
  }

  // A store seen inside a transaction (requests queued in `queue`), or while upgrading (applied at once).
  storeView(records, live, queue, mode) {
    const indexes = new Set();
    const run = (work) => {
      const request = { result: undefined };
      const job = (next) => {
        request.result = work();
        request.onsuccess?.({});
        next();
      };
      if (queue) queue.push(job);
      else later(() => job(() => {}));
      return request;
    };
    const writable = () => {
      if (mode !== "readwrite") throw new DomError("ReadOnlyError", "the transaction is read-only");
    };
    return {
      indexNames: { contains: (name) => indexes.has(name) },
      createIndex: (name) => indexes.add(name),
      put(value, key) {
        writable();
        const copy = structuredClone(value);
        return run(() => (records.set(key, copy), key));
      },
      delete(key) {
        writable();
        return run(() => void records.delete(key));
      },
      get: (key) => run(() => structuredClone(records.get(key))),
      openCursor() {
        const keys = [...records.keys()].sort();
        const request = { result: null };
        let at = 0;
        const advance = (next) => {
          if (at < keys.length) {
            const key = keys[at++];
            request.result = { primaryKey: key, key, value: structuredClone(records.get(key)), continue: () => queue.unshift(advance) };
          } else {
            request.result = null;
          }
          request.onsuccess?.({});
          next();
        };
        queue.push(advance);
        return request;
      },
    };
  }
}

// The part of the module's file system (emscripten's FS) the save store uses, over a Map.
export class FakeFileSystem {
  constructor() {
    this.nodes = new Map([["/", { dir: true, mtime: Date.now() }]]);
  }
  node(path) {
    const node = this.nodes.get(path);
    if (!node) throw new DomError("ErrnoError", `no such file: ${path}`);
    return node;
  }
  mkdirTree(path) {
    let at = "";
    for (const part of path.split("/").filter(Boolean)) {
      at += "/" + part;
      if (!this.nodes.has(at)) this.nodes.set(at, { dir: true, mtime: Date.now() });
    }
  }
  readdir(path) {
    const prefix = path === "/" ? "/" : path + "/";
    const names = [...this.nodes.keys()]
      .filter((p) => p !== path && p.startsWith(prefix) && !p.slice(prefix.length).includes("/"))
      .map((p) => p.slice(prefix.length));
    return [".", "..", ...names];
  }
  stat(path) {
    const node = this.node(path);
    return { mode: node.dir ? 0o40777 : 0o100666, mtime: new Date(node.mtime) };
  }
  isDir(mode) { return (mode & 0o170000) === 0o40000; }
  isFile(mode) { return (mode & 0o170000) === 0o100000; }
  analyzePath(path) { return { exists: this.nodes.has(path) }; }
  readFile(path) { return Uint8Array.from(this.node(path).bytes); }
  writeFile(path, data) {
    const bytes = typeof data === "string" ? new TextEncoder().encode(data) : Uint8Array.from(data);
    this.nodes.set(path, { dir: false, bytes, mtime: Date.now() });
  }
  utime(path, atime, mtime) { this.node(path).mtime = mtime; }
  rename(from, to) {
    this.nodes.set(to, this.node(from));
    this.nodes.delete(from);
  }
  unlink(path) { this.node(path); this.nodes.delete(path); }
}
