// SPDX-License-Identifier: MIT
// What the browser tests share: the built site served from loopback by
// serve.py, and Debian's chromium, headless, with a fresh profile each time.

import { execFileSync, spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import assert from "node:assert/strict";

import { AxeBuilder } from "@axe-core/playwright";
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

// Opens the site at `url` in a fresh profile with `options`, runs
// `check(page, context)`, and fails on any request off the site, script
// error or console error on the way.
export async function withSiteAt(url, options, check) {
    const browser = await openBrowser(options);
    try {
        const problems = await openSite(browser.page, url);
        await check(browser.page, browser.context);
        assert.deepEqual(problems, []);
    } finally {
        await browser.close();
    }
}

// axe-core's violations on the page as it is, one line each.
export async function axeViolations(page) {
    const { violations } = await new AxeBuilder({ page }).analyze();
    return violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(", ")}`);
}

// The widest the page and its elements reach, and the screen's width. An
// element inside a box that scrolls sideways (a wide chart) counts as that
// box: it is the box that must fit.
export function widths(page) {
    return page.evaluate(() => {
        const scrolls = (e) => ["auto", "scroll"].includes(getComputedStyle(e).overflowX);
        const inScrollingBox = (e) => {
            for (let parent = e.parentElement; parent; parent = parent.parentElement) {
                if (scrolls(parent)) {
                    return true;
                }
            }
            return false;
        };
        return {
            page: document.documentElement.scrollWidth,
            screen: document.documentElement.clientWidth,
            elements: Math.max(
                ...[...document.body.querySelectorAll("*")].filter((e) => !inScrollingBox(e)).map((e) => e.getBoundingClientRect().right),
            ),
        };
    });
}

// The panel on show.
export function visiblePanel(page) {
    return page.locator('[role="tabpanel"]:not([hidden])');
}

const catalogues = Object.fromEntries(
    ["en", "de", "fr", "es"].map((language) => [
        language,
        JSON.parse(readFileSync(join(webDirectory, "site", "messages", `${language}.json`), "utf8")),
    ]),
);

// What the page calls `english` in its language: a name that matches
// exactly the translation of every catalogue text that reads `english` in
// English, or `english` itself in English or where no catalogue has it
// (the first panel's texts). Lets a test written with the English names
// run in every language.
export async function pageName(page, english) {
    const language = await page.evaluate(() => document.documentElement.lang);
    const keys = Object.keys(catalogues.en).filter((key) => catalogues.en[key] === english);
    if (language === "en" || !(language in catalogues) || keys.length === 0) {
        return english;
    }
    const names = [...new Set(keys.map((key) => catalogues[language][key]))];
    return new RegExp(`^(${names.map((name) => name.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")).join("|")})$`);
}

// The native clpower the web page must agree with, byte for byte:
// $VERTEXCALC_CLPOWER, or the one scripts/test-web.sh builds.
// Presses the visible panel's button called `name` and waits until the
// calculation it starts has shown its outcome.
export async function submitPanel(page, name) {
    await visiblePanel(page).getByRole("button", { name: await pageName(page, name), exact: true }).click();
    await visiblePanel(page).locator("form:not([aria-busy])").first().waitFor();
}

export const clpowerPath = process.env.VERTEXCALC_CLPOWER ?? resolve(webDirectory, "../build/portable-native/cli/clpower");

// clpower's standard output for `args`, as bytes; "." as the separator
// unless args choose one.
export function clpower(args) {
    const withSeparator = args.some((arg) => arg.startsWith("--separator")) ? args : ["--separator", ".", ...args];
    return execFileSync(clpowerPath, withSeparator, { stdio: ["ignore", "pipe", "pipe"] });
}

// Opens the tab called `name` and runs `check(page)` on the site.
export function withPanelAt(url, name, options, check) {
    return withSiteAt(url, options, async (page, context) => {
        await page.getByRole("tab", { name: await pageName(page, name), exact: true }).click();
        await check(page, context);
    });
}

// Fills `values` ({ label: text }) into the visible panel's fields.
export async function fillFields(page, values) {
    const panel = visiblePanel(page);
    for (const [label, value] of Object.entries(values)) {
        const field = panel.getByLabel(await pageName(page, label), { exact: true });
        if ((await field.evaluate((element) => element.tagName)) === "SELECT") {
            await field.selectOption(value);
        } else {
            await field.fill(value);
        }
    }
}

// The message element of the field labelled `label` in the visible panel:
// the first its aria-describedby names.
async function messageOf(page, label) {
    const field = visiblePanel(page).getByLabel(label, { exact: true });
    return page.locator(`#${(await field.getAttribute("aria-describedby")).split(" ")[0]}`);
}

// The message shown beside the field labelled `label` in the visible panel.
export async function fieldError(page, label) {
    return (await messageOf(page, label)).textContent();
}

// The warnings shown beside the field labelled `label` in the visible
// panel, one a line, or null when what is there is no warning.
export async function fieldWarning(page, label) {
    const message = await messageOf(page, label);
    return (await message.evaluate((element) => element.classList.contains("warning"))) ? message.textContent() : null;
}

// clpower's text for a lens as the page shows it: { rotation, result }, the
// line that allows for a rotation ("" when none) on its own, the rest as
// clpower writes it.
export function shownReport(text) {
    const lines = text.split("\n");
    const isRotation = (line) => line.startsWith("Rotation ");
    return { rotation: lines.find(isRotation) ?? "", result: lines.filter((line) => !isRotation(line)).join("\n") };
}

// `text` as a message on the page quotes the user's text: between U+2068
// (first strong isolate) and U+2069 (pop directional isolate).
export function isolated(text) {
    return `\u2068${text}\u2069`;
}

// Asserts that the focus comes to the element with `id`. The error box gives
// it back as it closes; on a loaded machine the page may still be running
// the key or click that closes it, so this looks again for a few seconds,
// from here: waitForFunction would evaluate a string in the page, which its
// Content-Security-Policy refuses.
export async function assertFocusComesTo(page, id) {
    const focused = () => page.evaluate(() => document.activeElement?.id);
    const deadline = Date.now() + 5000;
    while ((await focused()) !== id && Date.now() < deadline) {
        await new Promise((resume) => setTimeout(resume, 50));
    }
    assert.equal(await focused(), id);
}

// Asserts that no element reaches past a 360 px screen.
export async function assertFitsThePhone(page) {
    const widest = await widths(page);
    assert.equal(widest.screen, 360);
    assert.ok(widest.page <= widest.screen, `page ${widest.page} px wide`);
    assert.ok(widest.elements <= widest.screen, `an element reaches ${widest.elements} px`);
}

export const phone = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true };
