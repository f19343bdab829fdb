// Starts the game in the page: claims the game for this tab (a second tab waits and says so),
// reads the save from IndexedDB, reads the site's settings, then loads the game. Also opens the
// sound on the first touch, registers the service worker and keeps the page's frame figures.
"use strict";

(() => {
    const status = document.getElementById("status");
    const canvas = document.getElementById("canvas");
    const show = (text) => {
        status.textContent = text;
        status.hidden = !text;
    };

    const DATABASE = "ringburst";
    const STORE = "prefs";
    const LOCK = "ringburst-game";
    // The save's entry of the language the player chose (or the game took from the system).
    const LANGUAGE_KEY = "LANGUAGE1";

    // The page's texts in the stored language, else in the browser's, else in English. The
    // game's own choice maps a few more languages onto the shipped ones; the page does the same.
    const TEXTS = window.ringburstPageTexts || {};
    const ALIASES = { ca: "ES", eu: "ES", be: "RU", uk: "RU" };
    let language = (() => {
        const tag = (navigator.language || "en").toLowerCase().split("-")[0];
        const code = ALIASES[tag] || tag.toUpperCase();
        return TEXTS[code] ? code : "EN";
    })();
    const useLanguage = (code) => {
        if (typeof code === "string" && TEXTS[code]) {
            language = code;
        }
    };
    const text = (key) => (TEXTS[language] && TEXTS[language][key]) || key;
    const languageIn = (entries) => {
        const entry = entries.find((e) => e && e.k === LANGUAGE_KEY);
        return entry ? entry.v : null;
    };

    // The stored language alone, read without taking the save (another tab plays on it).
    function readStoredLanguage() {
        return new Promise((resolve) => {
            try {
                const request = indexedDB.open(DATABASE, 1);
                request.onupgradeneeded = () => request.result.createObjectStore(STORE, { keyPath: "k" });
                request.onerror = () => resolve(null);
                request.onsuccess = () => {
                    const db = request.result;
                    try {
                        const read = db.transaction(STORE, "readonly").objectStore(STORE).get(LANGUAGE_KEY);
                        read.onsuccess = () => {
                            db.close();
                            resolve(read.result ? read.result.v : null);
                        };
                        read.onerror = () => {
                            db.close();
                            resolve(null);
                        };
                    } catch (e) {
                        db.close();
                        resolve(null);
                    }
                };
            } catch (e) {
                resolve(null);
            }
        });
    }

    const waitingText = "ringburst is already open in another tab. Close that tab and the game starts here.";
    function showWaiting() {
        window.ringburst.waiting = true;
        show(text(waitingText));
        readStoredLanguage().then((code) => {
            useLanguage(code);
            if (window.ringburst.waiting) {
                show(text(waitingText));
            }
        });
    }
    const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
    // Runs each write at once: this tab holds the game for as long as it is open.
    const HELD = { whileHeld: (write) => write() };

    // The game runs in one tab at a time, so two tabs never write over each other's save. The
    // lock is held until the tab closes; a second tab waits for it. Resolves to the guard the
    // save's writes go through.
    function claimGame() {
        if (!navigator.locks) {
            return claimLease();
        }
        const hold = () => new Promise(() => {});
        return new Promise((resolve) => {
            navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
                if (lock) {
                    resolve(HELD);
                    return hold();
                }
                showWaiting();
                navigator.locks.request(LOCK, () => {
                    window.ringburst.waiting = false;
                    resolve(HELD);
                    return hold();
                });
                return undefined;
            });
        });
    }

    // Where the browser has no locks (a page served over plain http on the LAN), a lease in a
    // database of its own stands in: the tab holding it renews it every HEARTBEAT_MS, and a lease
    // not renewed for LEASE_MS is free. Writes wait while this tab's lease may have run out (its
    // timers stalled in the background); a tab that finds another holding it reloads, and so
    // waits as a second tab does.
    const LEASE_DATABASE = "ringburst-lease";
    const LEASE_STORE = "lease";
    const LEASE_KEY = "holder";
    const LEASE_MS = 5000;
    const HEARTBEAT_MS = 1000;
    async function claimLease() {
        const me = Array.from(crypto.getRandomValues(new Uint32Array(4)), (n) => n.toString(16)).join("");
        let heldUntil = 0;
        let db;
        try {
            db = await new Promise((resolve, reject) => {
                const request = indexedDB.open(LEASE_DATABASE, 1);
                request.onupgradeneeded = () => request.result.createObjectStore(LEASE_STORE);
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
        } catch (e) {
            // No storage, so no save to guard either.
            return HELD;
        }
        // Takes or renews the lease in one transaction: true when this tab holds it, false when
        // another does, null when the storage does not answer (nothing is saved then anyway).
        const take = () => new Promise((resolve) => {
            const now = Date.now();
            let taken = false;
            try {
                const transaction = db.transaction(LEASE_STORE, "readwrite");
                const store = transaction.objectStore(LEASE_STORE);
                const read = store.get(LEASE_KEY);
                read.onsuccess = () => {
                    const holder = read.result;
                    if (!holder || holder.id === me || !(holder.until > now)) {
                        store.put({ id: me, until: now + LEASE_MS }, LEASE_KEY);
                        taken = true;
                    }
                };
                transaction.oncomplete = () => {
                    if (taken) {
                        heldUntil = now + LEASE_MS;
                    }
                    resolve(taken);
                };
                transaction.onabort = () => resolve(null);
            } catch (e) {
                resolve(null);
            }
        });
        if ((await take()) === false) {
            showWaiting();
            while ((await take()) === false) {
                await sleep(HEARTBEAT_MS);
            }
            window.ringburst.waiting = false;
        }
        const queued = [];
        const renew = async () => {
            const held = await take();
            if (held === false) {
                console.warn("[App] another tab took the game over; this one waits for it");
                queued.length = 0;
                location.reload();
                return;
            }
            if (held === null) {
                heldUntil = Date.now() + LEASE_MS;
            }
            queued.splice(0).forEach((write) => write());
        };
        setInterval(renew, HEARTBEAT_MS);
        // Closed, the tab frees the lease at once where the browser lets the write finish.
        window.addEventListener("pagehide", () => {
            try {
                const store = db.transaction(LEASE_STORE, "readwrite").objectStore(LEASE_STORE);
                const read = store.get(LEASE_KEY);
                read.onsuccess = () => {
                    if (read.result && read.result.id === me) {
                        store.delete(LEASE_KEY);
                    }
                };
            } catch (e) {
                // The lease runs out by itself.
            }
        });
        return {
            whileHeld(write) {
                if (Date.now() < heldUntil - HEARTBEAT_MS) {
                    write();
                    return;
                }
                queued.push(write);
                if (queued.length === 1) {
                    renew();
                }
            },
        };
    }

    // Whether a text survives the trip to the game: JSON.stringify writes a lone surrogate as an
    // escape that the game's parser refuses, which would lose the whole list.
    const LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?:^|[^\ud800-\udbff])[\udc00-\udfff]/;
    const wellFormed = (text) => (text.isWellFormed ? text.isWellFormed() : !LONE_SURROGATE.test(text));
    // A stored entry as the game reads it, or null (which the game counts as malformed and leaves
    // out) when it could not be handed over.
    const handedOver = (entry) => {
        if (entry === null || typeof entry !== "object") {
            return null;
        }
        const { k, t, v } = entry;
        const texts = [k, t, v].filter((part) => typeof part === "string");
        if (typeof k !== "string" || typeof t !== "string" || !texts.every(wellFormed) ||
            (typeof v !== "string" && typeof v !== "number")) {
            return null;
        }
        return { k, t, v };
    };

    // The save's entries ({k, t, v}), and a writer that applies each frame's changes in one
    // transaction. The browser answers a write only later: `write` names it, `result` tells how
    // it ended, so the game keeps what the storage refused and tries again. A storage that takes
    // no more writes is logged, and said to the player, once until it takes writes again.
    function openSave(guard) {
        let failing = false;
        const fail = (error) => {
            if (failing) {
                return;
            }
            failing = true;
            console.error("[Prefs] the browser's storage took no more writes (" +
                          (error && error.name ? error.name : "unknown error") +
                          "): progress is kept in memory and saved as soon as the storage takes it");
            notice(text("Your progress cannot be saved right now: the browser's storage is full. " +
                        "The game keeps it and saves it as soon as there is room."));
        };
        const recover = () => {
            if (failing) {
                failing = false;
                console.log("[Prefs] the browser's storage takes writes again");
            }
        };
        const save = (db, entries) => {
            const results = new Map();
            let nextId = 0;
            const start = (id, changes) => {
                try {
                    const transaction = db.transaction(STORE, "readwrite");
                    const store = transaction.objectStore(STORE);
                    if (changes.clear) {
                        store.clear();
                    }
                    changes.put.forEach((entry) => store.put(entry));
                    changes.delete.forEach((key) => store.delete(key));
                    transaction.oncomplete = () => {
                        results.set(id, 1);
                        recover();
                    };
                    transaction.onabort = () => {
                        results.set(id, -1);
                        fail(transaction.error);
                    };
                } catch (e) {
                    results.set(id, -1);
                    fail(e);
                }
            };
            return {
                entries: entries.map(handedOver),
                writable: () => db !== null,
                // A name for the write of `changes` ({clear, put, delete}), 0 when there is no storage.
                write(changes) {
                    if (db === null) {
                        return 0;
                    }
                    const id = ++nextId;
                    guard.whileHeld(() => start(id, changes));
                    return id;
                },
                // 1 once the write is stored, -1 when the browser refused it, 0 while it runs.
                result(id) {
                    const answer = results.get(id) || 0;
                    if (answer !== 0) {
                        results.delete(id);
                    }
                    return answer;
                },
            };
        };
        return new Promise((resolve) => {
            const refused = (error) => {
                console.error("[Prefs] the browser refused its storage (" +
                              (error && error.name ? error.name : "unknown error") +
                              "): progress is kept in memory only");
                resolve(save(null, []));
            };
            let request;
            try {
                request = indexedDB.open(DATABASE, 1);
            } catch (e) {
                refused(e);
                return;
            }
            request.onupgradeneeded = () => request.result.createObjectStore(STORE, { keyPath: "k" });
            request.onerror = () => refused(request.error);
            request.onsuccess = () => {
                const db = request.result;
                try {
                    const read = db.transaction(STORE, "readonly").objectStore(STORE).getAll();
                    read.onsuccess = () => resolve(save(db, read.result));
                    read.onerror = () => refused(read.error);
                } catch (e) {
                    refused(e);
                }
            };
        });
    }

    // The game's log lines come on its standard error: each goes to the console at its own level,
    // so that only errors read as errors.
    function logLine(text) {
        if (text.startsWith("[info]") || text.startsWith("[verbose]")) {
            console.log(text);
        } else if (text.startsWith("[warning]")) {
            console.warn(text);
        } else {
            console.error(text);
        }
    }

    // The site's settings: a JSON object merged over the game's configuration (the analytics
    // backend's address, for one). None is fine; a file the game cannot take is said, and the
    // shipped settings are used.
    const MAX_SETTINGS_BYTES = 16 * 1024 * 1024;
    // The game's configuration is a few levels deep; far deeper nesting is no configuration.
    const MAX_SETTINGS_DEPTH = 64;
    // How deep `json` nests, read without parsing it (a parser may run out of stack first).
    function nesting(json) {
        let depth = 0;
        let deepest = 0;
        for (let i = 0; i < json.length; ++i) {
            const c = json[i];
            if (c === '"') {
                for (++i; i < json.length && json[i] !== '"'; ++i) {
                    if (json[i] === "\\") {
                        ++i;
                    }
                }
            } else if (c === "{" || c === "[") {
                deepest = Math.max(deepest, ++depth);
            } else if (c === "}" || c === "]") {
                --depth;
            }
        }
        return deepest;
    }
    // Whether every text of `value`, keys included, is one the game's parser reads.
    function textsWellFormed(value) {
        const pending = [value];
        while (pending.length > 0) {
            const next = pending.pop();
            if (typeof next === "string") {
                if (!wellFormed(next)) {
                    return false;
                }
            } else if (next !== null && typeof next === "object") {
                for (const [key, inner] of Object.entries(next)) {
                    if (!wellFormed(key)) {
                        return false;
                    }
                    pending.push(inner);
                }
            }
        }
        return true;
    }
    async function readSettings() {
        let json;
        try {
            const response = await fetch("settings.json", { cache: "no-store" });
            if (!response.ok) {
                return "";
            }
            json = await response.text();
        } catch (e) {
            return "";
        }
        const refused = (why) => {
            console.error("[App] settings.json " + why + "; the shipped settings are used");
            return "";
        };
        const bytes = new TextEncoder().encode(json).length;
        if (bytes > MAX_SETTINGS_BYTES) {
            return refused("is " + bytes + " bytes, more than the " + MAX_SETTINGS_BYTES + " it may hold");
        }
        if (nesting(json) > MAX_SETTINGS_DEPTH) {
            return refused("nests deeper than " + MAX_SETTINGS_DEPTH + " levels");
        }
        let parsed;
        try {
            parsed = JSON.parse(json);
        } catch (e) {
            return refused("is not JSON (" + e.message + ")");
        }
        if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) {
            return refused("is not a JSON object");
        }
        if (!textsWellFormed(parsed)) {
            return refused("holds a text that is not valid Unicode (a lone surrogate)");
        }
        return json;
    }

    // A line over the game for a few seconds, for what the player should know now.
    function notice(message) {
        const line = document.createElement("div");
        line.className = "ringburst-notice";
        line.setAttribute("role", "status");
        line.textContent = message;
        line.style.cssText = "position: absolute; left: 1em; right: 1em; bottom: 2em; padding: 0.8em; " +
            "border-radius: 0.5em; background: rgba(0, 0, 0, 0.8); color: #fff; font: 1em sans-serif; " +
            "text-align: center; pointer-events: none";
        document.body.appendChild(line);
        setTimeout(() => line.remove(), 10000);
    }

    // Browsers start sound only from a gesture: the first touch, click or key opens it.
    function openAudioOnFirstGesture() {
        const kinds = ["pointerdown", "touchstart", "keydown"];
        const open = () => {
            kinds.forEach((kind) => window.removeEventListener(kind, open, true));
            try {
                Module._ringburst_open_audio();
            } catch (e) {
                console.warn("[Audio] the sound did not start (" + e + "); the game is silent");
            }
        };
        kinds.forEach((kind) => window.addEventListener(kind, open, true));
    }

    // Frame figures the page keeps: when the first frame was drawn and, while `recording`, how
    // long each frame took (game, physics and drawing), in milliseconds.
    window.ringburst = {
        waiting: false,
        started: false,
        frames: 0,
        firstFrameAt: null,
        recording: false,
        frameTimes: [],
        pendingCaptures: [],
        // The next drawn frame's pixels, read while the frame is still in the canvas. A frame is
        // drawn for it even while nothing on screen changes.
        capture() {
            const captured = new Promise((resolve) => this.pendingCaptures.push(resolve));
            if (Module._ringburst_request_redraw) {
                Module._ringburst_request_redraw();
            }
            return captured;
        },
    };

    function onFrameDone(milliseconds, drawn) {
        const state = window.ringburst;
        state.frames += 1;
        if (state.firstFrameAt === null) {
            state.firstFrameAt = performance.now();
            show("");
        }
        if (state.recording) {
            state.frameTimes.push(milliseconds);
        }
        if (drawn && state.pendingCaptures.length > 0) {
            const copy = document.createElement("canvas");
            copy.width = canvas.width;
            copy.height = canvas.height;
            const context = copy.getContext("2d");
            context.drawImage(canvas, 0, 0);
            const pixels = context.getImageData(0, 0, copy.width, copy.height);
            state.pendingCaptures.splice(0).forEach((resolve) => resolve(pixels));
        }
    }

    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch((e) => console.warn("[App] no offline copy: " + e));
    }

    (async () => {
        show(text("Loading…"));
        const guard = await claimGame();
        show(text("Loading…"));
        const [save, settings] = await Promise.all([openSave(guard), readSettings()]);
        useLanguage(languageIn(save.entries));
        show(text("Loading…"));
        window.Module = {
            canvas: canvas,
            // Handed over through the heap (WebMain), as it may be far larger than the stack.
            ringburstSettings: settings,
            ringburstSave: save,
            onFrameDone: onFrameDone,
            print: (text) => console.log(text),
            printErr: logLine,
        };
        // A game that cannot start says so instead of "Loading…" for ever: its script not
        // loaded, not valid, or its WebAssembly refused.
        const cannotStart = () => show(text("The game could not be loaded. Check the connection and reload."));
        window.Module.onAbort = cannotStart;
        window.addEventListener("error", (event) => {
            const wasm = typeof WebAssembly === "object" &&
                         (event.error instanceof WebAssembly.CompileError || event.error instanceof WebAssembly.LinkError);
            if (wasm || (event.filename || "").endsWith("/ringburst.js")) {
                cannotStart();
            }
        });
        window.addEventListener("unhandledrejection", (event) => {
            if (typeof WebAssembly === "object" && event.reason instanceof WebAssembly.CompileError) {
                cannotStart();
            }
        });
        openAudioOnFirstGesture();
        const script = document.createElement("script");
        script.src = "ringburst.js";
        script.onerror = cannotStart;
        document.body.appendChild(script);
        window.ringburst.started = true;
    })();
})();
