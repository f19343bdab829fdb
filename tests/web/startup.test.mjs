// What the page starts the game with: the service worker's copy, the site's settings, and the
// analytics posts those settings point at.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createHash } from "node:crypto";
import { test } from "node:test";
import {
    SITE, acceptConsentAndReachTheRing, firstFrame, hidePage, receiver, serveSite, sharedBrowserAndSite, until,
    withTab,
} from "./site.mjs";

const shared = sharedBrowserAndSite();

const MiB = 1024 * 1024;
const linesWith = (page, fragment) => page.log.filter((line) => line.includes(fragment));
const statusText = (page) => page.evaluate(() => {
    const status = document.getElementById("status");
    return status.hidden ? "" : status.textContent;
});
const cannotStart = /could not be loaded/;

test("damaged files in the offline copy are fetched again and the game starts", async () => {
    const own = await serveSite(SITE);
    try {
        await withTab(shared.browser, own.url, async (page) => {
            await firstFrame(page);
            await until("the service worker in control", () => page.evaluate(async () => {
                await navigator.serviceWorker.ready;
                return navigator.serviceWorker.controller !== null;
            }));
            const damaged = ["ringburst.wasm", "ringburst.js", "boot.js"];
            await page.evaluate(async (names) => {
                const cache = await caches.open((await caches.keys())[0]);
                for (const name of names) {
                    const url = new URL(name, location.href).href;
                    const kept = await cache.match(url);
                    const bytes = new Uint8Array(await kept.arrayBuffer());
                    bytes[Math.floor(bytes.length / 2)] ^= 0xff;
                    await cache.put(url, new Response(bytes, { headers: kept.headers }));
                }
            }, damaged);
            await page.reload();
            await firstFrame(page);
            const cached = await page.evaluate(async (names) => {
                const cache = await caches.open((await caches.keys())[0]);
                return Promise.all(names.map(async (name) => {
                    const kept = await cache.match(new URL(name, location.href).href);
                    const digest = await crypto.subtle.digest("SHA-256", await kept.arrayBuffer());
                    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
                }));
            }, damaged);
            const built = await Promise.all(damaged.map(async (name) =>
                createHash("sha256").update(await readFile(`${SITE}/${name}`)).digest("hex")));
            assert.deepEqual(cached, built, "the copy is the build's again");
        });
    } finally {
        await own.close();
    }
});

// A game that cannot start says so instead of "Loading…" for ever.
for (const [name, body] of [["ringburst.wasm", "not a module"], ["ringburst.js", "this is not JavaScript {"]]) {
    test(`a page whose ${name} is damaged says that the game cannot start`, async () => {
        const own = await serveSite(SITE, { overrides: { [`/${name}`]: body } });
        try {
            await withTab(shared.browser, own.url, async (page) => {
                await until("the page's message", async () => cannotStart.test(await statusText(page)));
                assert.equal(await page.evaluate(() => window.ringburst.frames), 0);
            });
        } finally {
            await own.close();
        }
    });
}

// The site's settings: up to the bound, whatever their size, they reach the game (here the
// analytics address the session is posted to); past it, or nested far too deep, or holding a
// text the game cannot read, the page says why and the game starts with its shipped settings.
test("the site's settings are taken up to 15.9 MiB and refused, said, past the bound or the game's parser", async () => {
    const backend = await receiver();
    const settings = (padding) => {
        const base = JSON.stringify({ URL_PROD: backend.address, URL_DEV: backend.address, NOTE: "" });
        return base.replace('"NOTE":""', `"NOTE":"${"n".repeat(Math.max(0, padding - base.length))}"`);
    };
    const cases = [
        ...[1, 2, 4, 15.9].map((m) => ({ name: `${m} MiB`, text: settings(Math.round(m * MiB)), taken: true })),
        { name: "16.1 MiB", text: settings(Math.round(16.1 * MiB)), said: "more than the" },
        { name: "5000 levels deep", text: `{"A":${"[".repeat(5000)}${"]".repeat(5000)}}`, said: "nests deeper" },
        { name: "a lone surrogate", text: String.raw`{"URL_PROD": "\ud800"}`, said: "not valid Unicode" },
        // Taken by the browser's parser (as Infinity), refused by the game's.
        { name: "a number past the double range", text: '{"URL_PROD": 1e400}', said: "cannot be read" },
    ];
    try {
        for (const c of cases) {
            const own = await serveSite(SITE, { overrides: { "/settings.json": c.text } });
            try {
                await withTab(shared.browser, own.url, async (page) => {
                    await firstFrame(page);
                    const said = linesWith(page, "the shipped settings are used");
                    if (c.taken) {
                        assert.deepEqual(said, [], c.name);
                        const before = backend.posts.length;
                        await acceptConsentAndReachTheRing(page);
                        await hidePage(page);
                        await until(`a post to the settings' address (${c.name})`, () => backend.posts.length > before);
                    } else {
                        assert.equal(said.length, 1, `${c.name}: ${page.log.join("\n")}`);
                        assert.match(said[0], new RegExp(c.said));
                    }
                });
            } finally {
                await own.close();
            }
        }
    } finally {
        await backend.close();
    }
});

test("an analytics address holding a line break is refused and nothing is posted to it", async () => {
    const backend = await receiver();
    // The browser's address parser drops line breaks, so a post would reach the backend.
    const address = backend.address + "\r\nX-Forged: 1";
    const own = await serveSite(SITE, { overrides: { "/settings.json": JSON.stringify({ URL_PROD: address, URL_DEV: address }) } });
    try {
        await withTab(shared.browser, own.url, async (page) => {
            const requests = [];
            page.on("request", (request) => request.url().startsWith(backend.address) && requests.push(request.url()));
            await firstFrame(page);
            await acceptConsentAndReachTheRing(page);
            await hidePage(page);
            await until("the refusal in the log", () => linesWith(page, "refused an address holding a line break").length > 0);
            const frames = await page.evaluate(() => window.ringburst.frames);
            await until("frames after the refusal", () => page.evaluate((n) => window.ringburst.frames > n + 30, frames));
            assert.deepEqual(requests, [], "the browser was never asked to post");
            assert.deepEqual(backend.posts, []);
        });
    } finally {
        await own.close();
        await backend.close();
    }
});

test("an analytics answer past the response bound is cut, never read whole", async () => {
    const backend = await receiver(JSON.stringify({ padding: "p".repeat(64 * MiB) }));
    const own = await serveSite(SITE, { overrides: { "/settings.json": JSON.stringify({ URL_PROD: backend.address, URL_DEV: backend.address }) } });
    try {
        await withTab(shared.browser, own.url, async (page) => {
            await firstFrame(page);
            await acceptConsentAndReachTheRing(page);
            await hidePage(page);
            await until("the session posted", () => backend.posts.length > 0);
            await until("the answer's connection cut", () => backend.state.cut > 0);
            assert.equal(backend.state.answered, 0, "no answer was read to its end");
        });
    } finally {
        await own.close();
        await backend.close();
    }
});
