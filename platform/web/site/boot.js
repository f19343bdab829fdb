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
        const entry = entries.find((e) => e.k === LANGUAGE_KEY);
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

    // The game runs in one tab at a time, so two tabs never write over each other's save. The
    // lock is held until the tab closes; a second tab waits for it.
    function claimGame() {
        if (!navigator.locks) {
            return Promise.resolve();
        }
        const hold = () => new Promise(() => {});
        return new Promise((resolve) => {
            navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
                if (lock) {
                    resolve();
                    return hold();
                }
                window.ringburst.waiting = true;
                const waitingText = "ringburst is already open in another tab. Close that tab and the game starts here.";
                show(text(waitingText));
                readStoredLanguage().then((code) => {
                    useLanguage(code);
                    if (window.ringburst.waiting) {
                        show(text(waitingText));
                    }
                });
                navigator.locks.request(LOCK, () => {
                    window.ringburst.waiting = false;
                    resolve();
                    return hold();
                });
                return undefined;
            });
        });
    }

    // The save's entries ({k, t, v}), and a writer that applies each frame's changes in one
    // transaction. Storage refused or full is logged once; the game then plays from memory.
    function openSave() {
        let failed = false;
        const fail = (error) => {
            if (!failed) {
                failed = true;
                console.error("[Prefs] the browser's storage took no more writes (" +
                              (error && error.name ? error.name : "unknown error") +
                              "): progress is kept in memory only");
            }
        };
        const save = (db, entries) => ({
            entries: entries,
            writable: () => db !== null && !failed,
            write(changes) {
                if (db === null || failed) {
                    return false;
                }
                try {
                    const transaction = db.transaction(STORE, "readwrite");
                    const store = transaction.objectStore(STORE);
                    if (changes.clear) {
                        store.clear();
                    }
                    changes.put.forEach((entry) => store.put(entry));
                    changes.delete.forEach((key) => store.delete(key));
                    transaction.onabort = () => fail(transaction.error);
                } catch (e) {
                    fail(e);
                    return false;
                }
                return true;
            },
        });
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
    // backend's address, for one). None is fine.
    async function readSettings() {
        try {
            const response = await fetch("settings.json", { cache: "no-store" });
            if (!response.ok) {
                return "";
            }
            const text = await response.text();
            const parsed = JSON.parse(text);
            if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) {
                console.error("[App] settings.json is not a JSON object; the shipped settings are used");
                return "";
            }
            return text;
        } catch (e) {
            if (e instanceof SyntaxError) {
                console.error("[App] settings.json is not JSON; the shipped settings are used");
            }
            return "";
        }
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
        // The next drawn frame's pixels, read while the frame is still in the canvas.
        capture() {
            return new Promise((resolve) => this.pendingCaptures.push(resolve));
        },
    };

    function onFrameDone(milliseconds) {
        const state = window.ringburst;
        state.frames += 1;
        if (state.firstFrameAt === null) {
            state.firstFrameAt = performance.now();
            show("");
        }
        if (state.recording) {
            state.frameTimes.push(milliseconds);
        }
        if (state.pendingCaptures.length > 0) {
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
        await claimGame();
        show(text("Loading…"));
        const [save, settings] = await Promise.all([openSave(), readSettings()]);
        useLanguage(languageIn(save.entries));
        show(text("Loading…"));
        window.Module = {
            canvas: canvas,
            arguments: settings ? [settings] : [],
            ringburstSave: save,
            onFrameDone: onFrameDone,
            print: (text) => console.log(text),
            printErr: logLine,
        };
        openAudioOnFirstGesture();
        const script = document.createElement("script");
        script.src = "ringburst.js";
        script.onerror = () => show(text("The game could not be loaded. Check the connection and reload."));
        document.body.appendChild(script);
        window.ringburst.started = true;
    })();
})();
