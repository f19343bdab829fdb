// A small static server for the browser build's site: GET and HEAD of files inside the site
// folder only, with the types browsers need (wasm, manifest) and gzip when the browser takes it.
// Used by `scripts/play --web` and by the browser tests.
//   node scripts/serve-web.mjs SITE [--host 127.0.0.1] [--port 0]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { createHash } from "node:crypto";
import { fileURLToPath } from "node:url";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
};
// Always asked again, so a new build is seen at once.
const NEVER_CACHED = new Set(["/", "/index.html", "/sw.js", "/settings.json", "/boot.js"]);

/// Serves `root` on `host`:`port` (0: a free one). `overrides` maps a path ("/settings.json") to
/// a body served in place of (or in addition to) the site's file; `onServed(path, bytes)` hears
/// of every file sent, with the bytes sent for it (compressed when it was). Resolves to the
/// server, with `url` set and `close()` that also ends open connections.
export function serveSite(root, { host = "127.0.0.1", port = 0, overrides = {}, onServed = null } = {}) {
    const base = resolve(root);
    const sockets = new Set();
    const server = createServer(async (request, response) => {
        const send = (status, body, headers = {}) => {
            response.writeHead(status, headers);
            response.end(request.method === "HEAD" ? undefined : body);
        };
        if (request.method !== "GET" && request.method !== "HEAD") {
            send(405, "method not allowed\n", { Allow: "GET, HEAD" });
            return;
        }
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, "http://site").pathname);
        } catch {
            send(400, "bad address\n");
            return;
        }
        if (path.endsWith("/")) {
            path += "index.html";
        }
        let body;
        const file = normalize(join(base, path));
        if (Object.hasOwn(overrides, path)) {
            body = Buffer.from(overrides[path]);
        } else if (!file.startsWith(base + sep)) {
            send(404, "not found\n");
            return;
        } else {
            try {
                if (!(await stat(file)).isFile()) {
                    throw new Error("not a file");
                }
                body = await readFile(file);
            } catch {
                send(404, "not found\n");
                return;
            }
        }
        // Every answer can be revalidated, so the service worker's copy of a file the page has
        // just fetched costs a "not modified" rather than the file again.
        const tag = 'W/"' + createHash("sha256").update(body).digest("base64url").slice(0, 27) + '"';
        const headers = {
            "Content-Type": TYPES[extname(path)] || "application/octet-stream",
            "Cache-Control": NEVER_CACHED.has(path) ? "no-cache" : "max-age=0, must-revalidate",
            "X-Content-Type-Options": "nosniff",
            ETag: tag,
        };
        if (request.headers["if-none-match"] === tag) {
            send(304, undefined, headers);
            if (onServed) {
                onServed(path, 0);
            }
            return;
        }
        if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
            body = gzipSync(body);
            headers["Content-Encoding"] = "gzip";
            headers["Vary"] = "Accept-Encoding";
        }
        headers["Content-Length"] = body.length;
        send(200, body, headers);
        if (onServed) {
            onServed(path, request.method === "HEAD" ? 0 : body.length);
        }
    });
    server.on("connection", (socket) => {
        sockets.add(socket);
        socket.on("close", () => sockets.delete(socket));
    });
    return new Promise((done, fail) => {
        server.once("error", fail);
        server.listen(port, host, () => {
            const address = server.address();
            const shown = address.family === "IPv6" ? `[${address.address}]` : address.address;
            server.url = `http://${shown}:${address.port}/`;
            const close = server.close.bind(server);
            server.close = () => new Promise((closed) => {
                close(() => closed());
                sockets.forEach((socket) => socket.destroy());
            });
            done(server);
        });
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const args = process.argv.slice(2);
    const option = (name, fallback) => {
        const at = args.indexOf(name);
        return at >= 0 && at + 1 < args.length ? args.splice(at, 2)[1] : fallback;
    };
    const host = option("--host", "127.0.0.1");
    const port = Number(option("--port", "0"));
    if (args.length !== 1) {
        console.error("usage: node scripts/serve-web.mjs SITE [--host 127.0.0.1] [--port 0]");
        process.exit(2);
    }
    const server = await serveSite(args[0], { host, port });
    console.log(`serving ${args[0]} at ${server.url}`);
}
