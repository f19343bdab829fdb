// The browser build's figures, measured in the system's Chromium with a phone's profile against
// the site on loopback:
// - the first visit: bytes sent for everything it fetches (page and service worker, compressed as
//   served), and the time from navigation to the first drawn frame;
// - the largest field (arena 30, every upgrade at its top level, the consent answered), kept full
//   as the native benchmark keeps it (no block's health runs out, so every place stays held and
//   the level never ends): the whole frame as the page runs it (game, physics and drawing), mean
//   and 99th percentile, the animation frame rate and what the frames held and drew (blocks,
//   balls, items drawn, geometry calls, texts rendered), with the CPU unthrottled and throttled
//   4x and 6x;
// - where the page's time goes on that field at 4x: a DevTools profile of the page, its samples
//   by kind (building the geometry, GL calls, text, the game and physics, ...) and the functions
//   that take the most, named from the build's symbol map (build/web/ringburst.symbols).
// With --native FOLDER (the optimised build's bench/ programs), the same run also measures the
// native frame of the same field (field_bench's game and physics plus draw_bench's drawing) and
// prints the browser's frame as a multiple of it.
//   node bench/web/measure.mjs SITE [--seconds 10] [--native build/bench/bench] [--symbols FILE]
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { launch, PHONE } from "../../tests/web/browser.mjs";
import { serveSite } from "../../scripts/serve-web.mjs";

const args = process.argv.slice(2);
const at = args.indexOf("--seconds");
const seconds = at >= 0 ? Number(args.splice(at, 2)[1]) : 10;
const nativeAt = args.indexOf("--native");
const native = nativeAt >= 0 ? args.splice(nativeAt, 2)[1] : null;
const symbolsAt = args.indexOf("--symbols");
const symbolsFile = symbolsAt >= 0 ? args.splice(symbolsAt, 2)[1] : null;
if (args.length !== 1 || !(seconds > 0)) {
    console.error("usage: node bench/web/measure.mjs SITE [--seconds 10] [--native build/bench/bench] [--symbols FILE]");
    process.exit(2);
}
const site = args[0];
const THROTTLES = [1, 4, 6];
const PROFILED_THROTTLE = 4;
const PROFILE_SECONDS = 5;

// Stored levels of the largest field (the save's first slot), as the native memory benchmark sets.
const LARGEST_FIELD = {
    "AREA-SIZE1": 30, "BALLS-NB1": 101, "BALLSRED-NB1": 11, "ROCKET-NB1": 4, "DIAMOND-NB1": 151,
    "ROTATION-SPEED1": 99, "BALLS-SPAWN1": 82, "AREA-SPEED1": 361, "BALLS-SPEED1": 101, "BLOCKS-HEALTH1": 500,
    "GDPR_VALIDATE1": 1,
};
// Frames after the first level's start before recording: the arena has grown to its size and the
// balls are all launched. The field cannot empty meanwhile: its blocks do not break.
const WARM_UP_FRAMES = 240;
// How often the field's counts are read while recording.
const COUNT_EVERY_MS = 250;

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

// A page of the site playing the largest field, its blocks kept from breaking.
async function openLargestField(browser) {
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
    await page.waitForFunction(() => window.ringburst && window.ringburst.frames > 0, null, { timeout: 60000 });
    // From the first frames on, before any ball is launched.
    await page.evaluate(() => Module.ccall("ringburst_hold_field", null, ["number"], [1]));
    const close = async () => {
        await context.close();
        await server.close();
    };
    return { page, context, close };
}

// The field's counts of the last frame (blocks, balls, items drawn, geometry calls, texts
// rendered, textures uploaded).
const COUNTS = ["blocks", "balls", "drawn", "geometryCalls", "textRenders", "textureUploads"];
const readCounts = (page) => page.evaluate((names) => {
    const at = Module.ccall("ringburst_frame_counts", "number", [], []) / 4;
    return Object.fromEntries(names.map((name, i) => [name, Module.HEAP32[at + i]]));
}, COUNTS);

async function warmUp(page) {
    const start = await page.evaluate(() => window.ringburst.frames);
    await page.waitForFunction((until) => window.ringburst.frames >= until, start + WARM_UP_FRAMES,
                               { timeout: 120000, polling: 100 });
}

async function largestField(browser, throttle) {
    const { page, context, close } = await openLargestField(browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    await warmUp(page);
    const frames0 = await page.evaluate(() => {
        window.ringburst.frameTimes = [];
        window.ringburst.recording = true;
        return { frames: window.ringburst.frames, at: performance.now() };
    });
    const counts = [];
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
        counts.push(await readCounts(page));
        await sleep(COUNT_EVERY_MS);
    }
    const recorded = await page.evaluate(() => {
        window.ringburst.recording = false;
        return { times: window.ringburst.frameTimes, frames: window.ringburst.frames, at: performance.now() };
    });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await close();
    const fps = ((recorded.frames - frames0.frames) * 1000) / (recorded.at - frames0.at);
    const held = Object.fromEntries(COUNTS.map((name) => [name, counts.reduce((sum, c) => sum + c[name], 0) / counts.length]));
    const fewestBlocks = Math.min(...counts.map((c) => c.blocks));
    return { throttle, fps, held, fewestBlocks, ...summary(recorded.times) };
}

// Function names of the build's wasm by index, demangled; empty without the symbol map.
function wasmNames() {
    const file = symbolsFile || join(dirname(site), "ringburst.symbols");
    if (!existsSync(file)) {
        console.warn(`no symbol map at ${file}: the profile's wasm functions go unnamed`);
        return new Map();
    }
    const entries = readFileSync(file, "utf8").split("\n").filter((line) => line.includes(":"))
        .map((line) => [Number(line.slice(0, line.indexOf(":"))), line.slice(line.indexOf(":") + 1)])
        // The map writes characters outside a name's alphabet as \XX in hexadecimal.
        .map(([index, name]) => [index, name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)))]);
    let demangled = entries.map(([, name]) => name);
    try {
        demangled = execFileSync("c++filt", [], { input: demangled.join("\n"), encoding: "utf8", maxBuffer: 1 << 28 })
            .split("\n");
    } catch {
        // Mangled names still say where the time goes.
    }
    return new Map(entries.map(([index], i) => [index, demangled[i] || entries[i][1]]));
}

// The kind of work a profile's function is, from its name (wasm functions named by the map).
function kindOf(name, url) {
    if (name === "(idle)" || name === "(program)" || name === "(garbage collector)") {
        return name;
    }
    // The page's loop, whose own time is the benchmark's hold of the field, after the frame.
    if (/^(\(anonymous namespace\)::)?(RunFrame|HoldField)\(\)/.test(name)) {
        return "holding the field full (benchmark, outside the frame)";
    }
    if (/^(TTF_|FT_|tt_|ft_|af_|cff_|psh_|ps_|t1_|sfnt_|gray_|Render_Glyph|platform::TextCache|platform::TextLayout)/.test(name)) {
        return "text";
    }
    if (/^(GLES2_|GL_|_gl|_emscripten_gl|gl[A-Z]|emscriptenWebGL|webgl)/.test(name) ||
        (url === "" && /^(drawArrays|drawElements|bufferData|bufferSubData|uniform|vertexAttrib|bindBuffer|bindTexture|useProgram|texSubImage2D|texImage2D|enable|disable|blendFunc|scissor|viewport|clear|activeTexture|getError|getParameter)/.test(name))) {
        return "GL calls";
    }
    if (/^(platform::(WorldDrawer|GeometryBatch|CanvasDrawer|TextureCache)|engine::DrawList|SDL_RenderGeometry|SDL_RenderCopy|QueueCmd|SDL_RenderFlush|SDL_RenderPresent|FlushRenderCommands|AllocateRenderCommand|RenderGeometry)/.test(name)) {
        return "building the geometry";
    }
    if (/^(engine::Physics|engine::.*Collider|engine::Rigidbody|engine::.*Grid|engine::.*Cells|engine::.*Contact)/.test(name)) {
        return "physics";
    }
    if (/^(Brevane::|engine::)/.test(name)) {
        return "game and engine";
    }
    if (/^(SDL_|SW_|Blit|SDL)/.test(name)) {
        return "SDL, other";
    }
    if (/^(dlmalloc|dlfree|malloc|free|operator new|operator delete|memcpy|memset|memmove|sbrk|emscripten_builtin_|__libc_)/.test(name)) {
        return "memory";
    }
    return url.endsWith(".js") ? "JavaScript glue" : "other";
}

async function profileLargestField(browser, names) {
    const { page, context, close } = await openLargestField(browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: PROFILED_THROTTLE });
    await warmUp(page);
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    await cdp.send("Profiler.start");
    await sleep(PROFILE_SECONDS * 1000);
    const { profile } = await cdp.send("Profiler.stop");
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await close();

    const selfSamples = new Map();
    for (const id of profile.samples) {
        selfSamples.set(id, (selfSamples.get(id) || 0) + 1);
    }
    const byKind = new Map();
    const byName = new Map();
    let busy = 0;
    for (const node of profile.nodes) {
        const samples = selfSamples.get(node.id) || 0;
        if (samples === 0) {
            continue;
        }
        const frame = node.callFrame;
        const wasm = /^(?:wasm-function\[|\$func)(\d+)\]?$/.exec(frame.functionName);
        const name = wasm && names.has(Number(wasm[1])) ? names.get(Number(wasm[1])) : frame.functionName || "(anonymous)";
        const kind = kindOf(name, frame.url);
        byKind.set(kind, (byKind.get(kind) || 0) + samples);
        if (kind !== "(idle)") {
            busy += samples;
            const label = `${kind.padEnd(24).slice(0, 24)}  ${name}`;
            byName.set(label, (byName.get(label) || 0) + samples);
        }
    }
    const share = (samples) => `${((100 * samples) / busy).toFixed(1)}%`;
    const sorted = (map) => [...map.entries()].sort((a, b) => b[1] - a[1]);
    return {
        kinds: sorted(byKind).filter(([kind]) => kind !== "(idle)").map(([kind, n]) => `${kind} ${share(n)}`),
        top: sorted(byName).slice(0, 25).map(([name, n]) => `${share(n).padStart(6)}  ${name.slice(0, 126)}`),
    };
}

// The native frame of the largest field in milliseconds: the game and physics (field_bench's
// mean over the field kept full) plus drawing it (draw_bench's mean, SDL's software renderer,
// which the game's window chooses where there is no GPU, and SDL's first one).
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
    const drawMs = (arg) => {
        const draw = run("draw_bench", `^BM_DrawLargestField/${arg}/`);
        return draw.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[draw.time_unit];
    };
    const software = drawMs(0);
    const first = drawMs(1);
    return { game: field.mean_us / 1000, software, first, total: field.mean_us / 1000 + software };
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
        console.log(`native largest field, kept full: game and physics ${nativeFrame.game.toFixed(2)} ms + drawing ` +
                    `${nativeFrame.software.toFixed(2)} ms (software renderer; SDL's first renderer ` +
                    `${nativeFrame.first.toFixed(2)} ms) = ${nativeFrame.total.toFixed(2)} ms a frame`);
    }
    for (const throttle of THROTTLES) {
        const r = await largestField(browser, throttle);
        const ratio = nativeFrame ? `; ${(r.mean / nativeFrame.total).toFixed(2)}x the native frame` : "";
        const h = r.held;
        console.log(`largest field kept full, CPU ${throttle}x: whole frame mean ${r.mean.toFixed(2)} ms, ` +
                    `p99 ${r.p99.toFixed(2)} ms over ${r.count} frames; ${r.fps.toFixed(1)} frames per second${ratio}`);
        console.log(`    held and drawn a frame: ${h.blocks.toFixed(0)} blocks (never fewer than ${r.fewestBlocks}), ` +
                    `${h.balls.toFixed(0)} balls, ${h.drawn.toFixed(0)} items drawn in ${h.geometryCalls.toFixed(1)} ` +
                    `geometry calls, ${h.textRenders.toFixed(2)} texts rendered, ${h.textureUploads.toFixed(2)} textures uploaded`);
    }
    const profile = await profileLargestField(browser, wasmNames());
    console.log(`where the page's time goes, largest field kept full, CPU ${PROFILED_THROTTLE}x ` +
                `(${PROFILE_SECONDS} s profile, share of the busy samples): ${profile.kinds.join(", ")}`);
    for (const line of profile.top) {
        console.log(`    ${line}`);
    }
} finally {
    await browser.close();
}
