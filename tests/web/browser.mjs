// The system's Chromium, headless, driven through the DevTools protocol, with a phone's profile.
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

export const PHONE = {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    userAgent:
        "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36",
};

/// The Chromium on PATH; never a downloaded one.
export function systemChromium() {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // Not this one.
        }
    }
    throw new Error("no Chromium on PATH (scripts/install-deps installs it)");
}

/// A headless browser drawing WebGL in software, so it needs no GPU.
export function launch() {
    return chromium.launch({
        executablePath: systemChromium(),
        headless: true,
        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
    });
}
