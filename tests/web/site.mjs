// What the browser tests share: the site served on loopback, a phone's tab on it, the canvas's
// pixels and where the camera puts the first ring's blocks, and the save as the browser keeps it.
import { launch, PHONE } from "./browser.mjs";
import { createServer } from "node:http";
import { after, before } from "node:test";
import { serveSite } from "../../scripts/serve-web.mjs";

export const SITE = process.env.RINGBURST_WEB_SITE;
if (!SITE) {
    throw new Error("RINGBURST_WEB_SITE must name the built site (build/web/site)");
}

export { launch, PHONE, serveSite };

/// The browser and the site the tests of a file share: launched before the first, closed after
/// the last.
export function sharedBrowserAndSite() {
    const shared = { browser: null, server: null };
    before(async () => {
        shared.browser = await launch();
        shared.server = await serveSite(SITE);
    });
    after(async () => {
        await shared.browser?.close();
        await shared.server?.close();
    });
    return shared;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/// Polls `probe` until it answers something truthy; throws with `what` after `limitMs`.
export async function until(what, probe, limitMs = 30000) {
    const deadline = Date.now() + limitMs;
    for (;;) {
        const answer = await probe();
        if (answer) {
            return answer;
        }
        if (Date.now() > deadline) {
            throw new Error("timed out waiting for " + what);
        }
        await sleep(100);
    }
}

/// A phone's tab in a fresh profile (its own storage), with the page's log kept for failures.
export async function openPhone(browser, url, profile = PHONE) {
    const context = await browser.newContext(profile);
    const page = await context.newPage();
    page.log = [];
    page.on("console", (m) => page.log.push(m.text()));
    page.on("pageerror", (e) => page.log.push("page error: " + e.message));
    if (url) {
        await page.goto(url);
    }
    return { context, page };
}

/// Waits for the game's first drawn frame in `page`.
export function firstFrame(page) {
    return until("the first frame", () => page.evaluate(() => window.ringburst && window.ringburst.frames > 2));
}

// The game's portrait reference: the interface on a 1242-wide layout, the camera showing 4.8
// units each side of the field's centre, which sits 0.48 units below the screen's; ring 0 has
// radius 3 (as the desktop end-to-end test computes them).
export function layout(width, height) {
    const unit = width / 9.6;
    const ui = width / 1242;
    return {
        scale: width / 466,
        fieldX: width / 2,
        fieldY: height / 2 + 0.48 * unit,
        ring: 3 * unit,
        buyX: ((1242 - 1182) / 2 + 650 + 152) * ui,
        buyY: (440 + 170 + 100 + 3 * 320 + 10 + 104 + 80) * ui,
        playX: (651 + 561 / 2) * ui,
        playY: height - (380 - 40 - 300 / 2) * ui,
        // The HUD's settings button, between levels.
        settingsX: (12 + 72) * ui,
        settingsY: (12 + 72) * ui,
        // The centre of a row of the settings' list (2000 high, centred, its list 170 below its
        // top) from the row's top in the list, the list scrolled to its start.
        settingRowY: (top, rowHeight = 150) => ((height / ui - 2000) / 2 + 170 + top + rowHeight / 2) * ui,
        // The confirmation's OK button (a 1080 by 960 panel, centred, the button 570 to 1020
        // across it and 760 to 900 down it).
        confirmOkX: ((1242 - 1080) / 2 + 795) * ui,
        confirmOkY: ((height / ui - 960) / 2 + 830) * ui,
    };
}

/// The next frame's picture, as blobs of the colours the tests look for, in canvas pixels.
export async function picture(page) {
    return page.evaluate(async () => {
        const image = await window.ringburst.capture();
        const { width, height, data } = image;
        const scale = width / 466;
        const kinds = {
            dark: (r, g, b) => r < 40 && g < 40 && b < 40,
            orange: (r, g, b) => r > 230 && g > 140 && g < 200 && b < 90,
            green: (r, g, b) => r < 60 && g > 105 && g < 150 && b > 40 && b < 85,
            // The deep blue of the consent dialog's two answers.
            choice: (r, g, b) => r > 25 && r < 60 && g > 60 && g < 95 && b > 115 && b < 150,
        };
        const smallest = {
            dark: 200 * scale * scale, orange: 2000 * scale * scale, green: 1000 * scale * scale,
            choice: 2000 * scale * scale,
        };
        const blobs = {};
        for (const [kind, match] of Object.entries(kinds)) {
            const seen = new Uint8Array(width * height);
            const found = [];
            for (let start = 0; start < width * height; ++start) {
                const s = start * 4;
                if (seen[start] || !match(data[s], data[s + 1], data[s + 2])) {
                    continue;
                }
                seen[start] = 1;
                const stack = [start];
                let x = 0, y = 0, size = 0;
                while (stack.length) {
                    const at = stack.pop();
                    const px = at % width, py = (at - px) / width;
                    x += px; y += py; ++size;
                    for (const next of [px + 1 < width ? at + 1 : -1, px > 0 ? at - 1 : -1,
                                        py + 1 < height ? at + width : -1, py > 0 ? at - width : -1]) {
                        if (next >= 0 && !seen[next] && match(data[next * 4], data[next * 4 + 1], data[next * 4 + 2])) {
                            seen[next] = 1;
                            stack.push(next);
                        }
                    }
                }
                if (size >= smallest[kind]) {
                    found.push({ x: x / size, y: y / size, size });
                }
            }
            blobs[kind] = found;
        }
        return { width, height, ...blobs };
    });
}

/// Whether a blob sits on ring 0 where the camera puts it. The camera follows the arena out as it
/// grows, so the longer a level runs the smaller the ring looks (about 3 % after a minute of the
/// first level): a blob up to a tenth inside the ring's starting place still sits on it. The next
/// ring lies outside, and nothing else on the field is as large and dark.
export function onRingZero(p, blob) {
    const l = layout(p.width, p.height);
    const distance = Math.hypot(blob.x - l.fieldX, blob.y - l.fieldY);
    return distance < l.ring + 4 * l.scale && distance > 0.9 * l.ring - 4 * l.scale;
}

export function ringBlocksInPlace(p) {
    return p.dark.length === 12 && p.dark.every((b) => onRingZero(p, b));
}

/// A touch at a canvas pixel, wherever the page placed the canvas.
export async function touch(page, p, x, y) {
    const at = await page.evaluate(([x, y]) => {
        const canvas = document.getElementById("canvas");
        const r = canvas.getBoundingClientRect();
        return [r.left + (x * r.width) / canvas.width, r.top + (y * r.height) / canvas.height];
    }, [x, y]);
    await page.touchscreen.tap(at[0], at[1]);
}

/// Waits for a picture that `test` accepts and returns it.
export function pictureWhen(page, what, test, limitMs = 30000) {
    return until(what, async () => {
        const p = await picture(page);
        return test(p) ? p : null;
    }, limitMs);
}

/// The save as the browser keeps it: key → value.
export function storedSave(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open("ringburst");
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const db = request.result;
            if (!db.objectStoreNames.contains("prefs")) {
                resolve({});
                return;
            }
            const read = db.transaction("prefs").objectStore("prefs").getAll();
            read.onsuccess = () => {
                db.close();
                resolve(Object.fromEntries(read.result.map((e) => [e.k, e.v])));
            };
            read.onerror = () => reject(read.error);
        };
    }));
}

/// Waits until the stored save holds `value` under `key` (amounts are stored as texts, levels as
/// numbers: compared as they read).
export function storedWhen(page, key, value, limitMs = 30000) {
    return until(`${key} = ${value} in the save`, async () => String((await storedSave(page))[key]) === String(value),
                 limitMs);
}

/// Accepts the consent dialog a first visit shows (the right one of its two answers), by touch,
/// and waits for the first ring's twelve blocks.
export async function acceptConsentAndReachTheRing(page) {
    // On a slow machine the dialog may be seen before it takes touches (or while it still moves
    // in): while it is still there, it is touched again where its button is now, as a player would.
    const deadline = Date.now() + 60000;
    for (;;) {
        const consent = await pictureWhen(page, "the consent dialog", (p) => p.choice.length === 2);
        const accept = consent.choice[0].x > consent.choice[1].x ? consent.choice[0] : consent.choice[1];
        await touch(page, consent, accept.x, accept.y);
        try {
            return await pictureWhen(page, "the first ring's twelve blocks", ringBlocksInPlace, 10000);
        } catch (e) {
            if (Date.now() > deadline) {
                throw e;
            }
            if ((await picture(page)).choice.length !== 2) {
                // The dialog is gone: the field only needs more time.
                return pictureWhen(page, "the first ring's twelve blocks", ringBlocksInPlace,
                                   Math.max(1000, deadline - Date.now()));
            }
        }
    }
}

/// Touches the twelve blocks of the first ring and waits for the win to be banked (unless
/// `banked` is false: a storage that takes no writes). The ring turns: on a slow machine a touch
/// may land where a block was, so the blocks still there are touched again, as a player would.
export async function winFirstLevel(page, ring, { banked = true } = {}) {
    let blocks = ring.dark;
    for (let round = 0; round < 5 && blocks.length > 0; ++round) {
        for (const block of blocks) {
            await touch(page, ring, block.x, block.y);
            await sleep(60);
        }
        await sleep(500);
        const now = await picture(page);
        blocks = now.dark.filter((b) => onRingZero(now, b));
    }
    if (banked) {
        await storedWhen(page, "LEVEL1", 2);
    } else {
        await steadyPictureWhen(page, "the menu after the win", menuShown);
    }
}

/// Prints the page's log and, when RINGBURST_WEB_ARTIFACTS names a folder, saves the page's last
/// picture there; then fails with `error`.
export async function failed(page, error) {
    console.error("page log:\n" + page.log.join("\n"));
    const folder = process.env.RINGBURST_WEB_ARTIFACTS;
    if (folder && !page.isClosed()) {
        const name = error.message.replace(/[^a-z0-9]+/gi, "-").slice(0, 60);
        await page.screenshot({ path: `${folder}/${name}.png` }).catch(() => {});
    }
    throw error;
}

/// Runs `body(page, context)` with a phone's tab on `url` (null: `body` navigates), printing the
/// page's log when it fails.
export async function withTab(browser, url, body, profile = PHONE) {
    const { context, page } = await openPhone(browser, url, profile);
    try {
        await body(page, context);
    } catch (e) {
        await failed(page, e);
    } finally {
        await context.close();
    }
}

/// Waits until `test` accepts two pictures in a row whose blobs sit in the same places: what it
/// looks for has finished moving in.
export function steadyPictureWhen(page, what, test, limitMs = 30000) {
    const places = (p) => JSON.stringify(["dark", "orange", "green"].map((kind) =>
        p[kind].map((b) => [Math.round(b.x / 4), Math.round(b.y / 4)])));
    let last = null;
    return until(what, async () => {
        const p = await picture(page);
        const steady = test(p) && last !== null && places(last) === places(p);
        last = test(p) ? p : null;
        return steady ? p : null;
    }, limitMs);
}

const centred = (p, b) => Math.abs(b.x - p.width / 2) < 6 * (p.width / 466);
/// The settings popup: its green statistics row in the middle column, low in the panel (an
/// alert's OK button sits higher).
export const settingsShown = (p) => p.green.some((b) => centred(p, b) && b.y > 0.665 * p.height);
/// An alert: its green OK button alone in the middle, nothing orange.
export const alertShown = (p) =>
    p.orange.length === 0 && p.green.length === 1 && centred(p, p.green[0]) && p.green[0].y < 0.665 * p.height;
/// The menu between levels: its orange play button near the bottom, and no popup over it.
export const menuShown = (p) => p.orange.some((b) => b.y > 0.85 * p.height) && !settingsShown(p) && !alertShown(p);

/// Opens the settings from the menu by its gear, touched again while they have not opened.
export async function openSettings(page) {
    for (let attempt = 1; ; ++attempt) {
        const now = await steadyPictureWhen(page, "the menu or the settings", (p) => menuShown(p) || settingsShown(p));
        if (settingsShown(now)) {
            return now;
        }
        const l = layout(now.width, now.height);
        await touch(page, now, l.settingsX, l.settingsY);
        try {
            return await steadyPictureWhen(page, "the settings", settingsShown, 5000);
        } catch (e) {
            if (attempt === 3) {
                throw e;
            }
        }
    }
}

/// Closes the alert on screen by its OK button and waits for the menu behind it.
export async function closeAlert(page) {
    const alert = await steadyPictureWhen(page, "an alert", alertShown);
    await touch(page, alert, alert.green[0].x, alert.green[0].y);
    return steadyPictureWhen(page, "the menu again", menuShown);
}

/// Imports `contents` (a Buffer) as the backup file the player picks from the settings, and
/// closes the alert that answers it.
export async function importBackup(page, contents) {
    for (let attempt = 1; ; ++attempt) {
        const settings = await openSettings(page);
        const l = layout(settings.width, settings.height);
        await touch(page, settings, settings.width / 2, l.settingRowY(1660));
        // The import asks first, over the menu the settings closed to; the file is picked once
        // the player said yes.
        const asking = await steadyPictureWhen(page, "the import's question", (p) => !settingsShown(p), 5000);
        const asked = page.waitForEvent("filechooser", { timeout: 5000 }).catch(() => null);
        await touch(page, asking, l.confirmOkX, l.confirmOkY);
        const chooser = await asked;
        if (chooser) {
            await chooser.setFiles({ name: "ringburst-backup.json", mimeType: "application/json", buffer: contents });
            break;
        }
        if (attempt === 3) {
            throw new Error("the settings' import row asked for no file");
        }
    }
    await closeAlert(page);
}

/// `text` (a backup) with its checksum set, as the game seals it: FNV-1a, 64 bits, of every byte
/// with the checksum's 16 digits read as zeros.
export function sealBackup(text) {
    const head = '{"checksum":"fnv1a64:';
    const bytes = Buffer.from(head + "0".repeat(16) + text.slice(head.length + 16), "utf8");
    // The 64-bit product by 2^40 + 0x1b3, in two 32-bit halves.
    let hi = 0xcbf29ce4;
    let lo = 0x84222325;
    for (const byte of bytes) {
        lo = (lo ^ byte) >>> 0;
        const low = lo * 0x1b3;
        hi = (Math.imul(hi, 0x1b3) + Math.floor(low / 0x100000000) + (lo << 8)) >>> 0;
        lo = low >>> 0;
    }
    const hex = (n) => n.toString(16).padStart(8, "0");
    return head + hex(hi) + hex(lo) + text.slice(head.length + 16);
}

/// Puts `entries` ({k, t, v}) into the browser's save before the game reads it; `page` must be on
/// the site's origin. Texts may hold lone surrogates, written as "\\uXXXX" escapes in `json`.
export function seedSave(page, json) {
    return page.evaluate((json) => new Promise((resolve, reject) => {
        const request = indexedDB.open("ringburst", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("prefs", { keyPath: "k" });
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const db = request.result;
            const transaction = db.transaction("prefs", "readwrite");
            JSON.parse(json).forEach((entry) => transaction.objectStore("prefs").put(entry));
            transaction.oncomplete = () => {
                db.close();
                resolve();
            };
            transaction.onabort = () => reject(transaction.error);
        };
    }), json);
}

/// A loopback analytics backend: records every post's body and answers `answer` (a JSON text);
/// answers the browser's CORS checks. `state.answered` counts the answers sent whole, `state.cut`
/// those whose reader went away before their end.
export async function receiver(answer = "{}") {
    const posts = [];
    const state = { answered: 0, cut: 0 };
    const http = createServer((request, response) => {
        const headers = {
            "Access-Control-Allow-Origin": "*",
            "Access-Control-Allow-Methods": "POST",
            "Access-Control-Allow-Headers": "Content-Type",
        };
        if (request.method === "OPTIONS") {
            response.writeHead(204, headers).end();
            return;
        }
        let body = "";
        request.on("data", (chunk) => (body += chunk));
        request.on("end", () => {
            posts.push({ path: request.url, body });
            response.writeHead(200, { ...headers, "Content-Type": "application/json" });
            // Written as the browser reads it, so a reader that stops leaves the rest unsent.
            const bytes = Buffer.from(answer);
            let sent = 0;
            let closed = false;
            response.on("close", () => {
                closed = true;
                state.cut += sent < bytes.length ? 1 : 0;
            });
            const more = () => {
                while (!closed && sent < bytes.length) {
                    const piece = bytes.subarray(sent, sent + 65536);
                    sent += piece.length;
                    if (!response.write(piece)) {
                        response.once("drain", more);
                        return;
                    }
                }
                if (!closed) {
                    ++state.answered;
                    response.end();
                }
            };
            more();
        });
    });
    await new Promise((done) => http.listen(0, "127.0.0.1", done));
    const address = `http://127.0.0.1:${http.address().port}/v`;
    return { posts, address, state, close: () => { http.closeAllConnections(); return new Promise((done) => http.close(done)); } };
}

/// Tells the page it is hidden, as a phone does to an app sent to the background, while the
/// browser goes on drawing it: the game pauses, ends its session and posts it.
export function hidePage(page) {
    return page.evaluate(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
        document.dispatchEvent(new Event("visibilitychange"));
    });
}
