// What the browser build costs while nothing moves, against playing: the processor time of every
// process of the browser (read through the DevTools protocol, SystemInfo.getProcessInfo), per
// second of wall time, in the system's Chromium with a phone's profile against the site on
// loopback. Three states of one save (the largest field: arena 30, every upgrade at its top
// level, the consent answered): playing it, the same level paused (the pause button), and the
// menu left alone between levels. Also the engine frames the page ran per second in each.
//   node bench/web/idle.mjs SITE [--seconds 8]
import { launch, PHONE } from "../../tests/web/browser.mjs";
import { serveSite } from "../../scripts/serve-web.mjs";

const args = process.argv.slice(2);
const at = args.indexOf("--seconds");
const seconds = at >= 0 ? Number(args.splice(at, 2)[1]) : 8;
if (args.length !== 1 || !(seconds > 0)) {
    console.error("usage: node bench/web/idle.mjs SITE [--seconds 8]");
    process.exit(2);
}
const site = args[0];

const LARGEST_FIELD = {
    "AREA-SIZE1": 30, "BALLS-NB1": 101, "BALLSRED-NB1": 11, "ROCKET-NB1": 4, "DIAMOND-NB1": 151,
    "ROTATION-SPEED1": 99, "BALLS-SPAWN1": 82, "AREA-SPEED1": 361, "BALLS-SPEED1": 101, "BLOCKS-HEALTH1": 500,
    "GDPR_VALIDATE1": 1,
};
// From the second level on, the menu waits for its play button.
const AT_THE_MENU = { ...LARGEST_FIELD, LEVEL1: 2 };
const SETTLE_MS = 3000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Seconds of processor time of each of the browser's processes, by type and id.
async function processTimes(cdp) {
    const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
    return new Map(processInfo.map((p) => [`${p.type} ${p.id}`, p.cpuTime]));
}

async function measure(browser, cdp, server, levels, pause) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(server.url + "privacy.html");
    await page.evaluate((entries) => new Promise((resolve, reject) => {
        const request = indexedDB.open("ringburst", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("prefs", { keyPath: "k" });
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const transaction = request.result.transaction("prefs", "readwrite");
            for (const [k, v] of Object.entries(entries)) {
                transaction.objectStore("prefs").put({ k, t: "i", v });
            }
            transaction.oncomplete = () => {
                request.result.close();
                resolve();
            };
            transaction.onerror = () => reject(transaction.error);
        };
    }), levels);
    await page.goto(server.url);
    await page.waitForFunction(() => window.ringburst && window.ringburst.frames > 2, null, { timeout: 60000 });
    await sleep(SETTLE_MS);
    if (pause) {
        // The pause button, top right of the interface's 1242-wide layout.
        const ui = PHONE.viewport.width / 1242;
        await page.touchscreen.tap((1098 + 60) * ui, (24 + 60) * ui);
        await sleep(SETTLE_MS);
    }
    const before = await processTimes(cdp);
    const frames0 = await page.evaluate(() => ({ frames: window.ringburst.frames, at: performance.now() }));
    await sleep(seconds * 1000);
    const after = await processTimes(cdp);
    const frames1 = await page.evaluate(() => ({ frames: window.ringburst.frames, at: performance.now() }));
    const wall = (frames1.at - frames0.at) / 1000;
    const perProcess = {};
    let total = 0;
    for (const [key, time] of after) {
        const spent = (time - (before.get(key) || 0)) / wall;
        perProcess[key.split(" ")[0]] = (perProcess[key.split(" ")[0]] || 0) + spent;
        total += spent;
    }
    await context.close();
    return { total, perProcess, fps: (frames1.frames - frames0.frames) / wall };
}

const browser = await launch();
const server = await serveSite(site);
try {
    const cdp = await browser.newBrowserCDPSession();
    const playing = await measure(browser, cdp, server, LARGEST_FIELD, false);
    const paused = await measure(browser, cdp, server, LARGEST_FIELD, true);
    const menu = await measure(browser, cdp, server, AT_THE_MENU, false);
    for (const [name, r] of [["playing the largest field", playing], ["paused", paused], ["menu left alone", menu]]) {
        const parts = Object.entries(r.perProcess).map(([type, s]) => `${type} ${s.toFixed(3)}`).join(", ");
        const share = r === playing ? "" : `; ${((100 * r.total) / playing.total).toFixed(1)} % of playing`;
        console.log(`${name}: ${r.total.toFixed(3)} CPU-seconds per second (${parts}); ` +
                    `${r.fps.toFixed(1)} engine frames per second${share}`);
    }
} finally {
    await server.close();
    await browser.close();
}
