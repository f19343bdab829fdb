// The site as the browsers' own audit scores it (Lighthouse, its default mobile profile), served by
// the same server as `scripts/play --web`. Lighthouse is installed once, at the pinned version,
// into the user's cache: it is large and only this test uses it.
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { homedir, tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { serveSite } from "../../scripts/serve-web.mjs";

const SITE = process.env.RINGBURST_WEB_SITE;
const VERSION = "12.2.3";
// The least each category must score, out of 100.
const LEAST = { accessibility: 95, "best-practices": 95, seo: 95 };
// Of the performance category, the page's own loading: how soon it shows something and its
// largest element, how far its content moves (scores out of 1). Its blocking-time audit is
// printed, not asserted: it counts the game's frames, which Chromium draws here with a software
// GL on a shared machine with no GPU, far slower than a phone draws them.
const LOADING = ["first-contentful-paint", "largest-contentful-paint", "cumulative-layout-shift"];

function installedLighthouse() {
    const cache = process.env.XDG_CACHE_HOME || join(homedir(), ".cache");
    const prefix = join(cache, "ringburst", `lighthouse-${VERSION}`);
    const cli = join(prefix, "node_modules", "lighthouse", "cli", "index.js");
    if (!existsSync(cli)) {
        mkdirSync(prefix, { recursive: true });
        execFileSync("npm", ["i", "-E", `lighthouse@${VERSION}`, "--prefix", prefix, "--no-audit", "--no-fund",
                             "--loglevel=error"], { stdio: "inherit" });
    }
    return cli;
}

test("the site scores at least 95 for accessibility, best practices and SEO, and loads fast", async () => {
    assert.ok(SITE, "RINGBURST_WEB_SITE names the built site");
    const cli = installedLighthouse();
    const server = await serveSite(SITE);
    const scratch = mkdtempSync(join(tmpdir(), "ringburst-lighthouse-"));
    try {
        const output = join(scratch, "report.json");
        await new Promise((done, fail) => {
            execFile(process.execPath, [
                cli, server.url, "--output=json", `--output-path=${output}`, "--quiet",
                `--only-categories=performance,${Object.keys(LEAST).join(",")}`,
                // Root may run the tests (CI does): Chromium's sandbox refuses root.
                "--chrome-flags=--headless=new --no-sandbox --disable-gpu",
            ], {
                env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || "/usr/bin/chromium" },
                timeout: 300_000,
            }, (error, stdout, stderr) => (error ? fail(new Error(`${error.message}\n${stderr}`)) : done()));
        });
        const report = JSON.parse(readFileSync(output, "utf8"));
        assert.equal(report.lighthouseVersion, VERSION);
        assert.equal(report.runtimeError, undefined, JSON.stringify(report.runtimeError));
        const failing = [];
        for (const [id, least] of Object.entries(LEAST)) {
            const category = report.categories[id];
            const score = Math.round(category.score * 100);
            console.log(`${category.title}: ${score}`);
            if (score < least) {
                // What cost the points: every audit of the category that did not pass.
                const lost = category.auditRefs
                    .filter((ref) => ref.weight > 0 && report.audits[ref.id].score !== null &&
                                     report.audits[ref.id].score < 1)
                    .map((ref) => `${ref.id} (${report.audits[ref.id].displayValue || report.audits[ref.id].score})`);
                failing.push(`${category.title} ${score} < ${least}: ${lost.join(", ")}`);
            }
        }
        const performance = report.categories.performance;
        console.log(`${performance.title}: ${Math.round(performance.score * 100)}; total blocking time ` +
                    report.audits["total-blocking-time"].displayValue);
        for (const id of LOADING) {
            const audit = report.audits[id];
            console.log(`${audit.title}: ${audit.displayValue} (${audit.score})`);
            if (audit.score < 0.9) {
                failing.push(`${audit.title} ${audit.displayValue} scores ${audit.score} < 0.9`);
            }
        }
        assert.deepEqual(failing, []);
    } finally {
        await server.close();
        rmSync(scratch, { recursive: true, force: true });
    }
});
