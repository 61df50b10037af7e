// SPDX-License-Identifier: MIT
// Time from navigation to the first calculation possible, in headless
// chromium with the site served from loopback: a first visit in a fresh
// profile, then a reload served by the service worker's cache. Also the
// bytes a first visit transfers (uncompressed: serve.py does not compress).
//
//   node bench/startup.mjs [RUNS]      (from web/, after npm ci)
//
// Prints the median of RUNS runs (default 15) of each.

import { openBrowser, serveSite } from "../tests/browser.mjs";

const runs = Number(process.argv[2] ?? 15);

const readyTime = (page) =>
    page.evaluate(() => performance.getEntriesByName("vertexcalc-ready")[0].startTime);

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const server = await serveSite();
const firstVisits = [];
const reloads = [];
let transferred = 0;
try {
    for (let run = 0; run < runs; ++run) {
        const browser = await openBrowser();
        try {
            const { page } = browser;
            await page.goto(server.url);
            await page.waitForSelector("html[data-ready]");
            firstVisits.push(await readyTime(page));
            transferred = await page.evaluate(() =>
                [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")].reduce(
                    (sum, entry) => sum + entry.encodedBodySize,
                    0,
                ),
            );
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.reload();
            await page.waitForSelector("html[data-ready]");
            reloads.push(await readyTime(page));
        } finally {
            await browser.close();
        }
    }
} finally {
    server.stop();
}
console.log(`navigation to first calculation possible, median of ${runs}:`);
console.log(`  first visit ${median(firstVisits).toFixed(1)} ms, reload from the service worker's cache ${median(reloads).toFixed(1)} ms`);
console.log(`bytes the first visit loads, uncompressed: ${transferred}`);
