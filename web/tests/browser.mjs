// SPDX-License-Identifier: MIT
// What the browser tests share: the built site served from loopback by
// serve.py, and Debian's chromium, headless, with a fresh profile each time.

import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

export const webDirectory = resolve(dirname(fileURLToPath(import.meta.url)), "..");
export const siteDirectory = process.env.VERTEXCALC_SITE ?? resolve(webDirectory, "../build/web/site");

// Nothing but the page may use the network, and nothing is remembered
// between runs.
const chromiumFlags = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
];

// Starts serve.py on a free port for `directory`; resolves to { url, stop }.
export async function serveSite(directory = siteDirectory) {
    const server = spawn("python3", [join(webDirectory, "serve.py"), directory, "0"], {
        stdio: ["ignore", "pipe", "inherit"],
    });
    const [url] = await new Promise((done, fail) => {
        server.once("error", fail);
        server.once("exit", (code) => fail(new Error(`serve.py exited with ${code}`)));
        createInterface({ input: server.stdout }).once("line", (line) => done([line]));
    });
    return {
        url,
        stop: () => {
            server.removeAllListeners("exit");
            server.kill();
        },
    };
}

// A fresh chromium profile with `options` (locale, viewport, ...); resolves
// to { context, page, close } with the first tab open.
export async function openBrowser(options = {}) {
    const profile = await mkdtemp(join(tmpdir(), "vertexcalc-chromium-"));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        args: chromiumFlags,
        ...options,
    });
    const page = context.pages()[0] ?? (await context.newPage());
    return {
        context,
        page,
        close: async () => {
            await context.close();
            await rm(profile, { recursive: true, force: true });
        },
    };
}

// Opens the site and waits until calculations can run. Collects what must
// never happen: a request that leaves the site, a script error, a console
// error (a Content-Security-Policy refusal is one).
export async function openSite(page, url) {
    const problems = [];
    const origin = new URL(url).origin;
    page.context().on("request", (request) => {
        if (new URL(request.url()).origin !== origin) {
            problems.push(`request to ${request.url()}`);
        }
    });
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error") {
            problems.push(`console error: ${message.text()}`);
        }
    });
    await page.goto(url);
    await page.waitForSelector("html[data-ready]");
    return problems;
}
