// The save in the browser's storage: what the page hands the game, writes the storage refuses,
// large backups, and one writer at a time where the browser has no locks.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
    acceptConsentAndReachTheRing, firstFrame, importBackup, sealBackup, seedSave, sharedBrowserAndSite, storedSave,
    storedWhen, until, winFirstLevel, withTab,
} from "./site.mjs";

const shared = sharedBrowserAndSite();

const MiB = 1024 * 1024;
const linesWith = (page, fragment) => page.log.filter((line) => line.includes(fragment));

test("an odd stored entry is left out alone and the rest of the save is played and kept", () => withTab(shared.browser, null,
    async (page) => {
        await page.goto(shared.server.url + "privacy.html");
        // A lone surrogate in a value and in a key: JSON.stringify writes both as escapes that the
        // game's parser refuses.
        await seedSave(page, String.raw`[
            {"k": "LEVEL1", "t": "i", "v": 40}, {"k": "COINS1", "t": "s", "v": "5000"},
            {"k": "GDPR_VALIDATE1", "t": "i", "v": 1}, {"k": "BV_PLAYER_LAUNCH_COUNT", "t": "i", "v": 7},
            {"k": "NOTE1", "t": "s", "v": "\ud83d"}, {"k": "\udc00", "t": "i", "v": 1}]`);
        await page.goto(shared.server.url);
        await firstFrame(page);
        // The game read the list: its launch count goes on from the stored one.
        await storedWhen(page, "BV_PLAYER_LAUNCH_COUNT", 8);
        const save = await storedSave(page);
        assert.equal(String(save.LEVEL1), "40");
        assert.equal(String(save.COINS1), "5000");
        assert.equal(save.NOTE1, "\ud83d", "an entry the game cannot read is left as it is");
        assert.deepEqual(linesWith(page, "[Prefs]"), ["[error] [Prefs] 2 malformed stored entries were left out"]);
    }));

// The storage refuses writes for a while, as a full one does: each readwrite transaction starts
// and is then aborted by the browser, asynchronously, with a quota error.
function fullWhileAsked() {
    window.storageFull = false;
    // Every line the page shows the player, kept after it goes.
    window.noticesShown = [];
    new MutationObserver((changes) => changes.forEach((change) => change.addedNodes.forEach((node) => {
        if (node.getAttribute && node.getAttribute("role") === "status") {
            window.noticesShown.push(node.textContent);
        }
    }))).observe(document, { childList: true, subtree: true });
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode) {
        const started = transaction.call(this, stores, mode);
        if (mode === "readwrite" && stores === "prefs" && window.storageFull) {
            Object.defineProperty(started, "error", { value: new DOMException("storage full", "QuotaExceededError") });
            queueMicrotask(() => started.abort());
        }
        return started;
    };
}

test("a full storage keeps the unsaved changes, tells the player once and saves them once there is room", () =>
    withTab(shared.browser, null, async (page) => {
        await page.addInitScript(fullWhileAsked);
        await page.goto(shared.server.url);
        await firstFrame(page);
        const ring = await acceptConsentAndReachTheRing(page);
        await storedWhen(page, "GDPR_VALIDATE1", 1);
        await page.evaluate(() => (window.storageFull = true));
        await winFirstLevel(page, ring, { banked: false });
        const shown = await until("the notice to the player", () => page.evaluate(() =>
            (window.noticesShown.length > 0 ? window.noticesShown : null)));
        assert.equal(shown.length, 1, shown.join("\n"));
        assert.match(shown[0], /cannot be saved right now/);
        assert.equal(String((await storedSave(page)).LEVEL1 ?? 1), "1", "nothing reached the full storage");

        // Room again: the won level is written without a new change to carry it.
        await page.evaluate(() => (window.storageFull = false));
        await storedWhen(page, "LEVEL1", 2);
        await storedWhen(page, "COINS1", 12);
        await until("the recovery in the log", () => linesWith(page, "takes writes again").length > 0);
        assert.equal(linesWith(page, "took no more writes").length, 1, "logged once: " + page.log.join("\n"));
        assert.equal(linesWith(page, "takes writes again").length, 1);
        assert.equal((await page.evaluate(() => window.noticesShown)).length, 1, "told once");

        await page.reload();
        await firstFrame(page);
        await storedWhen(page, "BV_PLAYER_LAUNCH_COUNT", 2);
        assert.equal(String((await storedSave(page)).LEVEL1), "2", "the win survives the reload");
    }));

// Without `navigator.locks` (a page served over plain http on the LAN) the lease keeps a second
// tab waiting, and it starts once the first is closed, with the save the first left.
test("without the browser's locks a second tab waits on the lease and takes over when the first closes", () =>
    withTab(shared.browser, null, async (page, context) => {
        await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
        await page.goto(shared.server.url);
        await firstFrame(page);
        assert.equal(await page.evaluate(() => navigator.locks), undefined);
        const ring = await acceptConsentAndReachTheRing(page);
        const second = await context.newPage();
        second.log = [];
        second.on("console", (m) => second.log.push(m.text()));
        await second.goto(shared.server.url);
        await until("the second tab waiting", () => second.evaluate(() => window.ringburst.waiting));
        assert.match(await second.textContent("#status"), /open in another tab/);

        await page.bringToFront();
        await winFirstLevel(page, ring);
        await storedWhen(second, "COINS1", 12);
        assert.deepEqual(await second.evaluate(() => [window.ringburst.frames, typeof window.Module]), [0, "undefined"],
                         "the second tab never started");

        await page.close();
        await firstFrame(second);
        await storedWhen(second, "BV_PLAYER_LAUNCH_COUNT", 2);
        assert.equal(String((await storedSave(second)).LEVEL1), "2");
    }));

// A tab whose lease another took while it stalled (its timers held back in the background)
// stops writing and waits again, as a second tab does.
test("without the browser's locks a tab that finds its lease taken waits for it again", () =>
    withTab(shared.browser, null, async (page, context) => {
        await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
        await page.goto(shared.server.url);
        await firstFrame(page);
        const takeLease = (until) => page.evaluate((until) => new Promise((resolve, reject) => {
            const request = indexedDB.open("ringburst-lease", 1);
            request.onerror = () => reject(request.error);
            request.onsuccess = () => {
                const transaction = request.result.transaction("lease", "readwrite");
                transaction.objectStore("lease").put({ id: "another tab", until: Date.now() + until }, "holder");
                transaction.oncomplete = () => resolve();
                transaction.onabort = () => reject(transaction.error);
            };
        }), until);
        await takeLease(60000);
        // Probed across the reload, whose navigation drops a probe in flight.
        await until("the tab waiting", () => page.evaluate(() => window.ringburst && window.ringburst.waiting).catch(() => false));
        assert.equal(await page.evaluate(() => window.ringburst.frames), 0, "the game stopped with the reload");
        // The other tab's lease runs out: this one starts again.
        await takeLease(-1);
        await firstFrame(page);
    }));

// A backup is imported through the settings' file picker whatever its size up to the bound; above
// it, it is refused unread and the game goes on. The text goes through the heap, never the stack.
test("backups of 1 to 15.9 MiB are imported and one of 16.1 MiB is refused", () => withTab(shared.browser, shared.server.url,
    async (page) => {
        await firstFrame(page);
        await winFirstLevel(page, await acceptConsentAndReachTheRing(page));
        await storedWhen(page, "COINS1", 12);
        // A sealed backup of `bytes` bytes, a long text making up its size.
        const backup = (coins, bytes) => {
            const withNote = (note) => sealBackup(JSON.stringify({
                checksum: "fnv1a64:" + "0".repeat(16), entries: { COINS1: { s: String(coins) }, GDPR_VALIDATE1: { i: 1 },
                                                                   LEVEL1: { i: 2 }, NOTE1: { s: note } },
                format: "ringburst-save", version: 1 }) + "\n");
            return Buffer.from(withNote("n".repeat(bytes - withNote("").length)), "utf8");
        };
        const sizes = [1, 2, 4, 15.9].map((m) => Math.round(m * MiB));
        for (const [i, bytes] of sizes.entries()) {
            const file = backup(100 + i, bytes);
            assert.equal(file.length, bytes);
            await importBackup(page, file);
            await storedWhen(page, "COINS1", 100 + i);
        }
        await importBackup(page, backup(999, Math.round(16.1 * MiB)));
        assert.equal(linesWith(page, "more than any save").length, 1, page.log.join("\n"));
        assert.equal(String((await storedSave(page)).COINS1), String(100 + sizes.length - 1), "the save is unchanged");
        assert.equal(linesWith(page, "memory access out of bounds").length, 0);
        const frames = await page.evaluate(() => window.ringburst.frames);
        await until("frames after the refusal", () => page.evaluate((n) => window.ringburst.frames > n + 10, frames));
    }));
