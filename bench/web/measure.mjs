// The browser build's figures, measured in the system's Chromium with a phone's profile against
// the site on loopback:
// - the first visit: bytes sent for everything it fetches (page and service worker, compressed as
//   served), and the time from navigation to the first drawn frame;
// - the largest field (arena 30, every upgrade at its top level, the consent answered): the whole
//   frame as the page runs it (game, physics and drawing), mean and 99th percentile, and the
//   animation frame rate, with the CPU unthrottled and throttled 4x.
// With --native FOLDER (the optimised build's bench/ programs), the same run also measures the
// native frame of the same field (field_bench's game and physics plus draw_bench's drawing) and
// prints the browser's frame as a multiple of it.
//   node bench/web/measure.mjs SITE [--seconds 10] [--native build/bench/bench]
import { execFileSync } from "node:child_process";
import { launch, PHONE } from "../../tests/web/browser.mjs";
import { serveSite } from "../../scripts/serve-web.mjs";

const args = process.argv.slice(2);
const at = args.indexOf("--seconds");
const seconds = at >= 0 ? Number(args.splice(at, 2)[1]) : 10;
const nativeAt = args.indexOf("--native");
const native = nativeAt >= 0 ? args.splice(nativeAt, 2)[1] : null;
if (args.length !== 1 || !(seconds > 0)) {
    console.error("usage: node bench/web/measure.mjs SITE [--seconds 10] [--native build/bench/bench]");
    process.exit(2);
}
const site = args[0];

// Stored levels of the largest field (the save's first slot), as the native memory benchmark sets.
const LARGEST_FIELD = {
    "AREA-SIZE1": 30, "BALLS-NB1": 101, "BALLSRED-NB1": 11, "ROCKET-NB1": 4, "DIAMOND-NB1": 151,
    "ROTATION-SPEED1": 99, "BALLS-SPAWN1": 82, "AREA-SPEED1": 361, "BALLS-SPEED1": 101, "BLOCKS-HEALTH1": 500,
    "GDPR_VALIDATE1": 1,
};
const WARM_UP_MS = 4000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
const summary = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mean = values.reduce((a, b) => a + b, 0) / values.length;
    return { count: values.length, mean, p99: percentile(sorted, 99) };
};

async function firstVisit(browser) {
    const served = new Map();
    const server = await serveSite(site, { onServed: (path, bytes) => served.set(path, (served.get(path) || 0) + bytes) });
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.ringburst && window.ringburst.firstFrameAt !== null, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.ringburst.firstFrameAt);
    // The service worker fetches the build for its cache: that is part of the first visit.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(2000);
    await context.close();
    await server.close();
    const bytes = [...served.values()].reduce((a, b) => a + b, 0);
    return { bytes, firstFrameMs, files: Object.fromEntries(served) };
}

async function largestField(browser, throttle) {
    const server = await serveSite(site);
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    // The save is written before the game starts, from a page of the site that does not start it.
    await page.goto(server.url + "privacy.html");
    await page.evaluate((levels) => new Promise((resolve, reject) => {
        const request = indexedDB.open("ringburst", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("prefs", { keyPath: "k" });
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const transaction = request.result.transaction("prefs", "readwrite");
            for (const [k, v] of Object.entries(levels)) {
                transaction.objectStore("prefs").put({ k, t: "i", v });
            }
            transaction.oncomplete = () => {
                request.result.close();
                resolve();
            };
            transaction.onerror = () => reject(transaction.error);
        };
    }), LARGEST_FIELD);
    await page.goto(server.url);
    await page.waitForFunction(() => window.ringburst && window.ringburst.frames > 2, null, { timeout: 60000 });
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    await sleep(WARM_UP_MS * throttle);
    const frames0 = await page.evaluate(() => {
        window.ringburst.frameTimes = [];
        window.ringburst.recording = true;
        return { frames: window.ringburst.frames, at: performance.now() };
    });
    await sleep(seconds * 1000);
    const recorded = await page.evaluate(() => {
        window.ringburst.recording = false;
        return { times: window.ringburst.frameTimes, frames: window.ringburst.frames, at: performance.now() };
    });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await context.close();
    await server.close();
    const fps = ((recorded.frames - frames0.frames) * 1000) / (recorded.at - frames0.at);
    return { throttle, fps, ...summary(recorded.times) };
}

// The native frame of the largest field in milliseconds: the game and physics (field_bench's
// mean) plus drawing it (draw_bench's mean).
function nativeFrameMs(folder) {
    const run = (program, filter) => {
        const output = execFileSync(`${folder}/${program}`, [`--benchmark_filter=${filter}`, "--benchmark_format=json"], {
            encoding: "utf8",
            stdio: ["ignore", "pipe", "ignore"],
            env: { ...process.env, SDL_AUDIODRIVER: "dummy" },
        });
        const { benchmarks } = JSON.parse(output);
        return benchmarks.find((b) => b.aggregate_name === "mean") || benchmarks[0];
    };
    const field = run("field_bench", "^BM_LargestField/");
    // The front end's own choice of renderer, as the game's window makes it.
    const draw = run("draw_bench", "^BM_DrawLargestField/1/");
    const drawMs = draw.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[draw.time_unit];
    return { game: field.mean_us / 1000, draw: drawMs, total: field.mean_us / 1000 + drawMs };
}

const browser = await launch();
try {
    const visit = await firstVisit(browser);
    console.log(`first visit: ${(visit.bytes / 1e6).toFixed(2)} MB sent (gzip as served), ` +
                `first frame ${visit.firstFrameMs.toFixed(0)} ms after navigation`);
    for (const [path, bytes] of Object.entries(visit.files)) {
        console.log(`    ${path.padEnd(24)} ${bytes} bytes`);
    }
    const nativeFrame = native ? nativeFrameMs(native) : null;
    if (nativeFrame) {
        console.log(`native largest field: game and physics ${nativeFrame.game.toFixed(2)} ms + drawing ` +
                    `${nativeFrame.draw.toFixed(2)} ms = ${nativeFrame.total.toFixed(2)} ms a frame`);
    }
    for (const throttle of [1, 4]) {
        const r = await largestField(browser, throttle);
        const ratio = nativeFrame ? `; ${(r.mean / nativeFrame.total).toFixed(2)}x the native frame` : "";
        console.log(`largest field, CPU ${throttle}x: whole frame mean ${r.mean.toFixed(2)} ms, ` +
                    `p99 ${r.p99.toFixed(2)} ms over ${r.count} frames; ${r.fps.toFixed(1)} frames per second${ratio}`);
    }
} finally {
    await browser.close();
}
