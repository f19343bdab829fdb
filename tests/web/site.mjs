// What the browser tests share: the site served on loopback, a phone's tab on it, the canvas's
// pixels and where the camera puts the first ring's blocks, and the save as the browser keeps it.
import { launch, PHONE } from "./browser.mjs";
import { serveSite } from "../../scripts/serve-web.mjs";

export const SITE = process.env.RINGBURST_WEB_SITE;
if (!SITE) {
    throw new Error("RINGBURST_WEB_SITE must name the built site (build/web/site)");
}

export { launch, PHONE, serveSite };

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
        // The alert's OK button (a 900 high panel, centred, the button 720 to 860 down it).
        alertOkY: ((height / ui - 900) / 2 + 790) * ui,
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

/// Touches the twelve blocks of the first ring and waits for the win to be banked. The ring turns:
/// on a slow machine a touch may land where a block was, so the blocks still there are touched
/// again, as a player would.
export async function winFirstLevel(page, ring) {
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
    await storedWhen(page, "LEVEL1", 2);
}
