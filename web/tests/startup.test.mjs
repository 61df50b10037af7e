// SPDX-License-Identifier: MIT
// How the site reaches the browser: serve.py's compressed copies and
// headers, its refusal of paths outside the site, and the calculation
// buttons that say they are getting ready until the core is in.

import assert from "node:assert/strict";
import { readFile, readdir, stat } from "node:fs/promises";
import { request } from "node:http";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { openBrowser, serveSite, siteDirectory } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

// GET `path` exactly as written (no normalising of ".." or escapes);
// resolves to { status, headers, body } with the body as sent.
function get(path, headers = {}) {
    return new Promise((done, fail) => {
        const { hostname, port } = new URL(server.url);
        const sent = request({ hostname, port, path, headers }, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        });
        sent.on("error", fail);
        sent.end();
    });
}

describe("serve.py", () => {
    const files = [
        { path: "/", file: "index.html", type: "text/html; charset=utf-8" },
        { path: "/vertexcalc.wasm", file: "vertexcalc.wasm", type: "application/wasm" },
        { path: "/app.js", file: "app.js", type: "text/javascript" },
        { path: "/style.css", file: "style.css", type: "text/css" },
        { path: "/messages/de.json", file: "messages/de.json", type: "application/json" },
        { path: "/manifest.webmanifest", file: "manifest.webmanifest", type: "application/manifest+json" },
        { path: "/mainicon.svg", file: "mainicon.svg", type: "image/svg+xml" },
    ];
    const codings = [
        { accept: "gzip, deflate, br", coding: "br", decode: brotliDecompressSync },
        { accept: "gzip", coding: "gzip", decode: gunzipSync },
        { accept: "br;q=0, gzip;q=0.5", coding: "gzip", decode: gunzipSync },
        { accept: "", coding: undefined, decode: (body) => body },
        { accept: "br;q=0, gzip;q=0", coding: undefined, decode: (body) => body },
    ];

    test("sends the brotli or gzip copy the request accepts, decoding to the file, with the file's type", async () => {
        for (const { path, file, type } of files) {
            const plain = await readFile(join(siteDirectory, file));
            for (const { accept, coding, decode } of codings) {
                const what = `${path} with Accept-Encoding "${accept}"`;
                const { status, headers, body } = await get(path, { "accept-encoding": accept });
                assert.equal(status, 200, what);
                assert.equal(headers["content-encoding"], coding, what);
                assert.equal(headers["content-type"], type, what);
                assert.equal(headers["vary"], "Accept-Encoding", what);
                assert.equal(Number(headers["content-length"]), body.length, what);
                assert.ok(decode(body).equals(plain), what);
                if (coding && plain.length > 1000) {
                    assert.ok(body.length < plain.length / 2, `${what}: the copy is smaller`);
                }
            }
        }
    });

    // brotli writes its copies readable by their owner alone, which a host
    // serving the site as another user could not send.
    test("leaves every file of the site, compressed copies included, readable by all", async () => {
        const unreadable = [];
        for (const file of await readdir(siteDirectory, { recursive: true })) {
            const { mode } = await stat(join(siteDirectory, file));
            if ((mode & 0o444) !== 0o444) {
                unreadable.push(`${file} ${(mode & 0o777).toString(8)}`);
            }
        }
        assert.deepEqual(unreadable, []);
    });

    test("answers a request with the validator it was given by 304, for each coding its own", async () => {
        const first = await get("/app.js", { "accept-encoding": "br" });
        const again = await get("/app.js", { "accept-encoding": "br", "if-none-match": first.headers.etag });
        assert.equal(again.status, 304);
        assert.equal(again.body.length, 0);
        const plain = await get("/app.js", { "if-none-match": first.headers.etag });
        assert.equal(plain.status, 200);
        assert.notEqual(plain.headers.etag, first.headers.etag);
        assert.equal(first.headers["cache-control"], "no-cache");
    });

    test("never sends a file outside the site, however the path climbs", async () => {
        // The repository's CMakeLists.txt is three levels above build/web/site.
        const outside = await readFile(join(siteDirectory, "../../../CMakeLists.txt"));
        for (const path of [
            "/../../../CMakeLists.txt",
            "/%2e%2e/%2e%2e/%2e%2e/CMakeLists.txt",
            "/..%2f..%2f..%2fCMakeLists.txt",
            "/messages/../../../../CMakeLists.txt",
            "/%2E%2E%5C%2E%2E%5C%2E%2E%5CCMakeLists.txt",
        ]) {
            for (const accept of ["", "gzip, br"]) {
                const { status, body } = await get(path, { "accept-encoding": accept });
                assert.equal(status, 404, path);
                assert.ok(!body.includes(outside.subarray(0, 200)), path);
            }
        }
    });
});

describe("start-up", () => {
    const waiting = ["#fit-calculate", "#over-calculate", "#chart-calculate", "#keratometry-convert"];

    for (const language of ["en", "de", "fr", "es"]) {
        test(`in ${language}, the calculation buttons say they are getting ready and do nothing until the core is in`, async () => {
            const catalogue = JSON.parse(await readFile(join(siteDirectory, `messages/${language}.json`), "utf8"));
            const browser = await openBrowser({ locale: language });
            try {
                const { page } = browser;
                let release;
                const held = new Promise((resolve) => {
                    release = resolve;
                });
                await page.route("**/vertexcalc.wasm", async (route) => {
                    await held;
                    await route.continue();
                });
                await page.goto(server.url);
                // The page's language is in; the core is not.
                // (Waits with locators: waitForFunction evaluates a string, which the page's
                // Content-Security-Policy refuses.)
                await page.locator(`html[lang="${language}"]`).waitFor({ state: "attached" });
                for (const selector of waiting) {
                    const button = page.locator(selector, { hasText: catalogue["app.gettingReady"] });
                    await button.waitFor({ state: "attached" });
                    assert.equal(await button.getAttribute("aria-disabled"), "true", selector);
                    assert.equal(await button.textContent(), catalogue["app.gettingReady"], selector);
                }
                const first = page.locator("#calculate");
                assert.equal(await first.textContent(), "Calculate CL power");
                assert.equal(await first.getAttribute("aria-disabled"), null);
                assert.equal(await page.locator("html").getAttribute("data-ready"), null);

                release();
                await page.waitForSelector("html[data-ready]");
                for (const selector of waiting) {
                    const button = page.locator(selector);
                    assert.equal(await button.getAttribute("aria-disabled"), null, selector);
                    assert.notEqual(await button.textContent(), catalogue["app.gettingReady"], selector);
                }
                await page.locator("#tab-keratometry").click();
                await page.locator("#keratometry-reading").fill("8");
                await page.locator("#keratometry-convert").click();
                await page.locator("#keratometry-lead", { hasText: /\d/ }).waitFor();
            } finally {
                await browser.close();
            }
        });
    }

    test("the core is downloaded once: the script's fetch takes over the page's preload", async () => {
        const browser = await openBrowser();
        try {
            const { page } = browser;
            const wasmRequests = [];
            page.on("request", (sent) => {
                if (sent.url().endsWith("/vertexcalc.wasm")) {
                    wasmRequests.push(sent.url());
                }
            });
            await page.goto(server.url);
            await page.waitForSelector("html[data-ready]");
            assert.equal(wasmRequests.length, 1);
        } finally {
            await browser.close();
        }
    });
});
