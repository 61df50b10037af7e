// SPDX-License-Identifier: MIT
// Time from navigation to the first calculation possible (the page's
// "vertexcalc-ready" mark), in headless chromium with the site served from
// loopback by serve.py: a first visit in a fresh profile, then a reload
// served by the service worker's cache; on this machine as it is, and as a
// slow phone: 4 times slower processor, 150 ms latency, 1.6 Mbit/s down and
// 750 kbit/s up. Also the bytes a first visit transfers, the page's and the
// service worker's, as served (compressed where the browser accepts it).
//
//   node bench/startup.mjs [RUNS]      (from web/, after npm ci)
//
// Prints the median of RUNS runs (default 7) of each.

import { loadavg } from "node:os";

import { openBrowser, serveSite } from "../tests/browser.mjs";

const runs = Number(process.argv[2] ?? 7);

const profiles = {
    desktop: null,
    phone: {
        cpu: { rate: 4 },
        network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
    },
};

const readyTime = (page) =>
    page.evaluate(() => performance.getEntriesByName("vertexcalc-ready")[0].startTime);

// Bytes of every response the context's resource timings saw, headers included.
const transferred = (context) =>
    context.evaluate(() =>
        [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")].reduce(
            (sum, entry) => sum + entry.transferSize,
            0,
        ),
    );

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function visit(url, throttling) {
    const browser = await openBrowser();
    try {
        const { context, page } = browser;
        if (throttling) {
            const session = await context.newCDPSession(page);
            await session.send("Emulation.setCPUThrottlingRate", throttling.cpu);
            await session.send("Network.enable");
            await session.send("Network.emulateNetworkConditions", throttling.network);
        }
        await page.goto(url);
        await page.waitForSelector("html[data-ready]");
        const firstVisit = await readyTime(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const worker = context.serviceWorkers()[0] ?? (await context.waitForEvent("serviceworker"));
        // The worker's install has fetched every file it keeps once this resolves.
        await page.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.active.state));
        const bytes = { page: await transferred(page), worker: await transferred(worker) };
        await page.reload();
        await page.waitForSelector("html[data-ready]");
        return { firstVisit, reload: await readyTime(page), bytes };
    } finally {
        await browser.close();
    }
}

const server = await serveSite();
const results = {};
try {
    for (const [name, throttling] of Object.entries(profiles)) {
        results[name] = [];
        for (let run = 0; run < runs; ++run) {
            results[name].push(await visit(server.url, throttling));
        }
    }
} finally {
    server.stop();
}

const column = (text, width) => String(text).padStart(width);
console.log(`navigation to first calculation possible, ms, median of ${runs}`);
console.log(`${"".padEnd(8)}${column("first visit", 12)}${column("reload", 10)}`);
for (const [name, visits] of Object.entries(results)) {
    const first = median(visits.map((v) => v.firstVisit)).toFixed(0);
    const reload = median(visits.map((v) => v.reload)).toFixed(0);
    console.log(`${name.padEnd(8)}${column(first, 12)}${column(reload, 10)}`);
}
const { page, worker } = results.desktop[0].bytes;
console.log(`first visit transfers ${page + worker} bytes: the page ${page}, the service worker ${worker}`);
console.log(`load average while measuring (1, 5, 15 min): ${loadavg().map((load) => load.toFixed(2)).join(", ")}`);
