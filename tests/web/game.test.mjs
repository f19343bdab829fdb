// The browser build played in Chromium with a phone's profile, against the site on loopback.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { test } from "node:test";
import {
    PHONE, SITE, acceptConsentAndReachTheRing, failed, firstFrame, layout, onRingZero, openPhone, pictureWhen,
    closeAlert, hidePage, importBackup, openSettings, receiver, ringBlocksInPlace, serveSite, sharedBrowserAndSite, sleep,
    steadyPictureWhen, storedSave, storedWhen, touch, until, winFirstLevel, withTab,
} from "./site.mjs";

const shared = sharedBrowserAndSite();

// Runs `body` with a phone's tab, printing the page's log when it fails; a null address leaves
// the navigation to `body`.
const withPhone = (body, url = shared.server.url) => withTab(shared.browser, url, body);

test("a first visit is won by touch and the save holds the win across a reload", () => withPhone(async (page) => {
    await firstFrame(page);
    const ring = await acceptConsentAndReachTheRing(page);
    assert.equal(ring.width, 1170, "the canvas is the viewport at the device's pixel ratio");
    assert.equal(ring.height, 2532);

    await touch(page, ring, ring.dark[0].x, ring.dark[0].y);
    const afterOne = await pictureWhen(page, "the first block broken", (p) => p.dark.length === 11);
    assert.equal(afterOne.dark.length, 11);
    await winFirstLevel(page, { ...ring, dark: ring.dark.slice(1) });
    await storedWhen(page, "COINS1", 12);

    await page.reload();
    await firstFrame(page);
    // The second run has written its launch: what it read is stored again.
    await storedWhen(page, "BV_PLAYER_LAUNCH_COUNT", 2);
    const save = await storedSave(page);
    assert.equal(String(save.LEVEL1), "2");
    assert.equal(String(save.COINS1), "12");
}));

test("a purchase survives a reload in the middle of the next level", () => withPhone(async (page) => {
    await firstFrame(page);
    await winFirstLevel(page, await acceptConsentAndReachTheRing(page));
    const l = layout(1170, 2532);
    const near = (b, x, y) => Math.abs(b.x - x) < 6 * l.scale && Math.abs(b.y - y) < 6 * l.scale;
    const menu = await pictureWhen(page, "the shop's enabled buy button", (p) =>
        p.green.some((b) => near(b, l.buyX, l.buyY)));
    const buy = menu.green.find((b) => near(b, l.buyX, l.buyY));
    await touch(page, menu, buy.x, buy.y);
    await storedWhen(page, "BLOCKS-HEALTH1", 2);
    await storedWhen(page, "COINS1", 2);

    const shown = await pictureWhen(page, "the menu's play button in place", (p) =>
        p.orange.some((b) => near(b, l.playX, l.playY)));
    const play = shown.orange.find((b) => near(b, l.playX, l.playY));
    await touch(page, shown, play.x, play.y);
    await pictureWhen(page, "the next level's ring", ringBlocksInPlace);
    await page.reload();
    await firstFrame(page);
    // The second run has written its launch: what it read is stored again.
    await storedWhen(page, "BV_PLAYER_LAUNCH_COUNT", 2);
    const save = await storedSave(page);
    assert.equal(String(save["BLOCKS-HEALTH1"]), "2", "the upgrade is kept");
    assert.equal(String(save.COINS1), "2", "and so is what it cost");
}));

test("after a first visit the game starts and plays with the network cut", async () => {
    const own = await serveSite(SITE);
    await withPhone(async (page) => {
        await firstFrame(page);
        await until("the service worker in control", () => page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            return navigator.serviceWorker.controller !== null;
        }));
        await own.close();
        await assert.rejects(fetch(own.url), "the site is no longer served");
        await page.reload();
        await firstFrame(page);
        const ring = await acceptConsentAndReachTheRing(page);
        await touch(page, ring, ring.dark[0].x, ring.dark[0].y);
        await pictureWhen(page, "a block broken offline", (p) => p.dark.length === 11);
    }, own.url);
});

test("the manifest is valid, its icons load and the service worker caches the build", () => withPhone(
    async (page) => {
        await firstFrame(page);
        const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
        assert.equal(manifest.name, "ringburst");
        assert.equal(manifest.short_name, "ringburst");
        assert.equal(manifest.display, "standalone");
        assert.equal(manifest.orientation, "portrait");
        assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
        for (const size of [192, 512]) {
            const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
            assert.ok(icon, `a ${size} px icon`);
            const loaded = await page.evaluate((src) => new Promise((resolve) => {
                const image = new Image();
                image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
                image.onerror = () => resolve(null);
                image.src = src;
            }), icon.src);
            assert.deepEqual(loaded, [size, size]);
        }
        const worker = await until("an active service worker", () => page.evaluate(async () => {
            const registration = await navigator.serviceWorker.ready;
            const names = await caches.keys();
            const cache = await caches.open(names[0]);
            const cached = (await cache.keys()).map((r) => new URL(r.url).pathname);
            return registration.active.state === "activated" && cached.length > 0 ? { names, cached } : null;
        }));
        const build = (await readFile(`${SITE}/build.txt`, "utf8")).trim().split(" ")[1];
        assert.deepEqual(worker.names, [`ringburst-${build}`], "one cache, named after the build");
        for (const file of ["/", "/index.html", "/ringburst.js", "/ringburst.wasm", "/ringburst.data", "/icon-512.png"]) {
            assert.ok(worker.cached.includes(file), `${file} is cached`);
        }
    }));

test("a new build's service worker replaces the old cache", async () => {
    const sw = await readFile(`${SITE}/sw.js`, "utf8");
    const overrides = {};
    const own = await serveSite(SITE, { overrides });
    await withPhone(async (page) => {
        await firstFrame(page);
        const first = await until("the first cache", () => page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            const names = await caches.keys();
            return names.length === 1 ? names[0] : null;
        }));
        overrides["/sw.js"] = sw.replace(/const CACHE = "ringburst-[0-9a-f]+"/, 'const CACHE = "ringburst-next"');
        await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.update()));
        const names = await until("the new build's cache alone", () => page.evaluate(async () => {
            const names = await caches.keys();
            return names.length === 1 && names[0] === "ringburst-next" ? names : null;
        }));
        assert.notEqual(first, "ringburst-next");
        assert.deepEqual(names, ["ringburst-next"]);
    }, own.url);
    await own.close();
});

for (const consent of [true, false]) {
    test(consent ? "the session is posted when the page is hidden with consent"
                 : "no session is posted when the page is hidden without consent", async () => {
        const backend = await receiver();
        const settings = JSON.stringify({ URL_PROD: backend.address, URL_DEV: backend.address });
        const own = await serveSite(SITE, { overrides: { "/settings.json": settings } });
        const { context, page } = await openPhone(shared.browser, own.url);
        try {
            await firstFrame(page);
            const dialog = await pictureWhen(page, "the consent dialog", (p) => p.choice.length === 2);
            const accept = dialog.choice[0].x > dialog.choice[1].x ? dialog.choice[0] : dialog.choice[1];
            // "Not now" mirrors "Accept" across the dialog's middle.
            await touch(page, dialog, consent ? accept.x : dialog.width - accept.x, accept.y);
            if (consent) {
                await storedWhen(page, "GDPR_VALIDATE1", 1);
                const before = backend.posts.length;
                // Closing the tab hides the page first, as a phone does to an app sent away.
                await page.close({ runBeforeUnload: true });
                await until("the session post", () => backend.posts.length > before, 15000);
                const session = backend.posts.map((p) => JSON.parse(p.body)).find((b) => JSON.stringify(b).includes("session"));
                assert.ok(session, "a post carries the session: " + backend.posts.map((p) => p.body).join("\n"));
            } else {
                // "Not now" shows the choices, their button on the left.
                // Its two answers sit where the first step's did: the step is told by its settling.
                await sleep(1000);
                await steadyPictureWhen(page, "the consent's choices", (p) => p.choice.length === 2);
                const requests = [];
                page.on("request", (request) => requests.push(new URL(request.url()).pathname));
                // The game posts its session from inside the page's hiding; a request started after
                // it is seen after any the hiding started.
                await hidePage(page);
                await page.evaluate(() => fetch("build.txt"));
                await until("the request after the hiding", () => requests.includes("/build.txt"));
                assert.deepEqual(requests, ["/build.txt"], "nothing leaves without consent");
                assert.deepEqual(backend.posts.map((p) => p.body), []);
            }
        } catch (e) {
            await failed(page, e);
        } finally {
            await context.close();
            await own.close();
            await backend.close();
        }
    });
}

test("a second tab waits and writes nothing while the first plays", () => withPhone(async (page, context) => {
    await firstFrame(page);
    const ring = await acceptConsentAndReachTheRing(page);
    const second = await context.newPage();
    await second.goto(shared.server.url);
    await until("the second tab waiting", () => second.evaluate(() => window.ringburst.waiting));
    const waiting = await second.evaluate(() => ({
        waiting: window.ringburst.waiting, frames: window.ringburst.frames, game: typeof window.Module,
        text: document.getElementById("status").textContent,
    }));
    assert.deepEqual({ ...waiting, text: undefined }, { waiting: true, frames: 0, game: "undefined", text: undefined });
    assert.match(waiting.text, /open in another tab/);

    // The first tab, in front again (a hidden tab draws no frames), goes on saving.
    await page.bringToFront();
    await winFirstLevel(page, ring);
    await storedWhen(second, "COINS1", 12);
    assert.equal(await second.evaluate(() => window.ringburst.frames), 0, "the second tab never started");

    // Once the first closes, the second takes over with the save as the first left it.
    await page.close();
    await firstFrame(second);
    await storedWhen(second, "BV_PLAYER_LAUNCH_COUNT", 2);
    assert.equal(String((await storedSave(second)).LEVEL1), "2");
}));

test("a waiting tab speaks the player's language: the stored one, else the browser's", async () => {
    const { context, page } = await openPhone(shared.browser, shared.server.url, { ...PHONE, locale: "fr-FR" });
    const statusOf = async (url) => {
        const tab = await context.newPage();
        await tab.goto(url);
        return tab;
    };
    const waitingText = (tab, text) => until(`"${text}" on the waiting page`, () => tab.evaluate(
        (expected) => window.ringburst.waiting && document.getElementById("status").textContent === expected, text));
    try {
        await firstFrame(page);
        // The game took its language from the browser and stored it.
        await storedWhen(page, "LANGUAGE1", "FR");
        const french = await statusOf(shared.server.url);
        await waitingText(french, "ringburst est déjà ouvert dans un autre onglet. Fermez cet onglet et le jeu démarrera ici.");
        await french.close();

        // A language the player chose in the game wins over the browser's.
        await page.evaluate(() => new Promise((resolve, reject) => {
            const request = indexedDB.open("ringburst");
            request.onerror = () => reject(request.error);
            request.onsuccess = () => {
                const db = request.result;
                const store = db.transaction("prefs", "readwrite").objectStore("prefs");
                const read = store.get("LANGUAGE1");
                read.onsuccess = () => {
                    const put = store.put({ ...read.result, v: "DE" });
                    put.onsuccess = () => {
                        db.close();
                        resolve();
                    };
                    put.onerror = () => reject(put.error);
                };
                read.onerror = () => reject(read.error);
            };
        }));
        const german = await statusOf(shared.server.url);
        await waitingText(german, "ringburst ist bereits in einem anderen Tab geöffnet. Schließe diesen Tab, dann startet das Spiel hier.");
    } catch (e) {
        await failed(page, e);
    } finally {
        await context.close();
    }
});

test("numbers are written as the desktop build writes them", () => withPhone(async (page) => {
    await firstFrame(page);
    const table = JSON.parse(await readFile(new URL("number-formats.json", import.meta.url), "utf8"));
    const written = await page.evaluate((rows) => rows.map((row) =>
        Module.ccall("ringburst_format_number", "string", ["string", "number", "string"],
                     [row.locale, row.number, row.format])), table);
    assert.deepEqual(written, table.map((row) => row.text));
}));

test("a phone turned sideways shows the whole portrait game in a band", async () => {
    const { PHONE } = await import("./browser.mjs");
    const { context, page } = await openPhone(shared.browser, shared.server.url,
        { ...PHONE, viewport: { width: PHONE.viewport.height, height: PHONE.viewport.width } });
    try {
        await firstFrame(page);
        const box = await page.evaluate(() => {
            const canvas = document.getElementById("canvas");
            const r = canvas.getBoundingClientRect();
            return { left: r.left, width: r.width, height: r.height, pixels: [canvas.width, canvas.height] };
        });
        assert.equal(box.height, 390, "the band is the screen's height");
        assert.ok(Math.abs(box.width - (390 * 466) / 1008) < 1, `a portrait band, ${box.width} wide`);
        assert.ok(Math.abs(box.left - (844 - box.width) / 2) < 1, "in the middle");
        assert.deepEqual(box.pixels, [Math.floor(box.width * 3), 1170], "drawn at the device's pixel ratio");
        // The whole dialog is there, and a touch on it answers it.
        const ring = await acceptConsentAndReachTheRing(page);
        assert.ok(ringBlocksInPlace(ring));
    } catch (e) {
        await failed(page, e);
    } finally {
        await context.close();
    }
});

// The browser's storage refused at start, or refusing writes later (full): logged once, and the
// game plays on from memory.
for (const [name, init] of [
    ["refused", () => {
        IDBFactory.prototype.open = function () {
            throw new DOMException("storage refused", "SecurityError");
        };
    }],
    ["full", () => {
        const transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (stores, mode) {
            if (mode === "readwrite") {
                throw new DOMException("storage full", "QuotaExceededError");
            }
            return transaction.call(this, stores, mode);
        };
    }],
]) {
    test(`storage ${name}: logged once, and the game plays from memory`, () => withPhone(async (page) => {
        await page.addInitScript(init);
        await page.goto(shared.server.url);
        await firstFrame(page);
        const ring = await acceptConsentAndReachTheRing(page);
        await touch(page, ring, ring.dark[0].x, ring.dark[0].y);
        await pictureWhen(page, "a block broken", (p) => p.dark.length === 11);
        const lines = page.log.filter((line) => line.includes("[Prefs]"));
        assert.equal(lines.length, 1, lines.join("\n"));
    }, null));
}

// Addresses open in a new tab through the guard: a partner's policy from the consent dialog's
// second step, and the shipped privacy page from the settings, served by the site itself.
test("a partner's web address opens in a new tab", () => withPhone(async (page, context) => {
    await context.route("https://alder-media.example/**", (route) => route.fulfill({ body: "policy" }));
    await firstFrame(page);
    const dialog = await pictureWhen(page, "the consent dialog", (p) => p.choice.length === 2);
    // "Not now" is the left answer; the second step lists the partners, the first at 40 % down.
    const notNow = dialog.choice[0].x < dialog.choice[1].x ? dialog.choice[0] : dialog.choice[1];
    await touch(page, dialog, notNow.x, notNow.y);
    await sleep(1500);
    const [partner] = await Promise.all([context.waitForEvent("page"),
                                         touch(page, dialog, dialog.width / 2, dialog.height * 0.4)]);
    await partner.waitForLoadState();
    assert.equal(partner.url(), "https://alder-media.example/privacy");
    assert.equal(await partner.evaluate(() => window.opener), null, "the tab cannot reach back into the game");
}));

test("the privacy page opens from the settings in a new tab", () => withPhone(async (page, context) => {
    await firstFrame(page);
    const ring = await acceptConsentAndReachTheRing(page);
    await winFirstLevel(page, ring);
    // The menu's gear, top left, then "Data privacy" in the settings' list.
    await openSettings(page);
    const l = layout(ring.width, ring.height);
    const [privacy] = await Promise.all([context.waitForEvent("page"),
                                         touch(page, ring, ring.width / 2, l.settingRowY(940))]);
    await privacy.waitForLoadState();
    assert.equal(new URL(privacy.url()).pathname, "/privacy.html");
    assert.equal(new URL(privacy.url()).origin, new URL(shared.server.url).origin);
    assert.match(await privacy.textContent("body"), /\S/);
}));

// The settings' export downloads the backup; the import takes the file the player picks: a
// damaged one is refused and changes nothing, the real one replaces the save made since.
test("a backup downloads from the settings and an imported one replaces the save", () => withPhone(async (page) => {
    await firstFrame(page);
    const ring = await acceptConsentAndReachTheRing(page);
    await winFirstLevel(page, ring);
    await storedWhen(page, "COINS1", 12);
    const l = layout(ring.width, ring.height);

    await openSettings(page);
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          touch(page, ring, ring.width / 2, l.settingRowY(1480))]);
    assert.equal(download.suggestedFilename(), "ringburst-backup.json");
    const backupFile = await download.path();
    const backup = await readFile(backupFile, "utf8");
    assert.match(backup, /"COINS1"/, "the backup holds the save");
    await closeAlert(page);

    // A purchase after the backup: 10 of the 12 coins.
    const near = (b, x, y) => Math.abs(b.x - x) < 6 * l.scale && Math.abs(b.y - y) < 6 * l.scale;
    const menu = await pictureWhen(page, "the shop's enabled buy button", (p) =>
        p.green.some((b) => near(b, l.buyX, l.buyY)));
    const buy = menu.green.find((b) => near(b, l.buyX, l.buyY));
    await touch(page, menu, buy.x, buy.y);
    await storedWhen(page, "COINS1", 2);

    const importFile = (contents) => importBackup(page, Buffer.from(contents, "utf8"));
    // One digit of the backup changed (the 12 coins): its checksum no longer holds.
    const at = backup.indexOf('"12"');
    assert.ok(at > 0, "the backup holds the 12 coins");
    const damaged = backup.slice(0, at) + '"13"' + backup.slice(at + 4);
    await importFile(damaged);
    assert.equal(String((await storedSave(page)).COINS1), "2", "a damaged backup changes nothing");

    await importFile(backup);
    await storedWhen(page, "COINS1", 12);
    await page.reload();
    await firstFrame(page);
    // The backup was made in the first run.
    await storedWhen(page, "BV_PLAYER_LAUNCH_COUNT", 2);
    assert.equal(String((await storedSave(page)).COINS1), "12", "the imported save is the one kept");
}));

test("the sound starts with the first touch, and two fingers down at once break two blocks", () => withPhone(
    async (page, context) => {
        await firstFrame(page);
        const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state
                                                                                          : "none"));
        assert.equal(await audio(), "none", "no sound before a gesture");
        const ring = await acceptConsentAndReachTheRing(page);
        assert.equal(await audio(), "running");

        // The second finger lands while the first is still down.
        const cdp = await context.newCDPSession(page);
        const ratio = await page.evaluate(() => window.devicePixelRatio);
        const [a, b] = [ring.dark[0], ring.dark[6]].map((p, id) => ({ x: p.x / ratio, y: p.y / ratio, id }));
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [a] });
        await sleep(100);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [a, b] });
        await sleep(100);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await pictureWhen(page, "both blocks broken", (p) => p.dark.filter((d) => onRingZero(p, d)).length === 10);
    }));

// Where the browser offers a vibration, a won level is felt through it (the services' success
// pattern, as pulses); where it offers none, the same win plays on and nothing breaks.
for (const vibrates of [true, false]) {
    test(vibrates ? "a won level is felt where the browser vibrates"
                  : "a won level plays on where the browser cannot vibrate", () => withPhone(async (page) => {
        await page.addInitScript((withVibration) => {
            window.vibrations = [];
            if (withVibration) {
                navigator.vibrate = (pattern) => {
                    window.vibrations.push(Array.isArray(pattern) ? pattern : [pattern]);
                    return true;
                };
            } else {
                delete Navigator.prototype.vibrate;
            }
        }, vibrates);
        await page.goto(shared.server.url);
        await firstFrame(page);
        const ring = await acceptConsentAndReachTheRing(page);
        await winFirstLevel(page, ring);
        const felt = await page.evaluate(() => window.vibrations);
        if (vibrates) {
            assert.deepEqual(felt.at(-1), [15, 60, 25], "the success pattern: " + JSON.stringify(felt));
        } else {
            assert.equal(await page.evaluate(() => typeof navigator.vibrate), "undefined");
            assert.deepEqual(felt, []);
            assert.ok(!page.log.some((line) => line.startsWith("page error")), page.log.join("\n"));
        }
    }, null));
}
