// The web page's figures, measured and only reported:
//   - page weight: every file of the site gzipped (level 9), each and in all;
//   - time to title: from the start of navigation to the title's row on the
//     terminal, for a few fresh tabs, in each engine the tests run in
//     (headless Chromium, headless Firefox ESR, WebKitGTK on Xvfb);
//   - memory: the page's memory as the browser measures it (JavaScript, DOM
//     and the game's WebAssembly memory), its JavaScript heap and DOM nodes,
//     once the title shows and again after a whole game (the tour golden
//     game, typed in), and after the first and the twentieth of twenty
//     games pasted one after another with 새 게임;
//   - letter size: the terminal's letters and rows on phones upright and on
//     their side (with touch), a tablet and a desktop window.
//
//   node bench/web_figures.mjs [build/web]
//
// Only a broken run fails the script, never a figure.
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import {
    enginePrograms, engines, gameOver, goldenGame, launchBrowser, nextRead, openPage, serveSite,
} from '../tests/web/browser.mjs';

const build = process.argv[2] ?? 'build/web';
const site = path.join(build, 'site');
const npm = path.join(build, 'web', 'npm');
const golden = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'tests', 'golden');
const tabs = 5;

const kilobytes = (bytes) => (bytes / 1024).toFixed(1);

async function pageWeight() {
    let total = 0;
    for (const name of (await readdir(site)).sort()) {
        const size = gzipSync(await readFile(path.join(site, name)), { level: 9 }).length;
        total += size;
        console.log(`page_weight ${name} ${kilobytes(size)} KB gzipped`);
    }
    console.log(`page_weight_total ${kilobytes(total)} KB gzipped (budget 150 KB)`);
}

// Milliseconds from the start of navigation to the title on the terminal's rows.
async function timeToTitle(page) {
    const handle = await page.waitForFunction(() => {
        const rows = document.querySelector('.xterm-rows');
        return rows?.textContent.includes('야구게임입니다.') && performance.now();
    }, { polling: 'mutation' });
    return handle.jsonValue();
}

// The page's memory as the browser counts it for the page alone: its
// JavaScript, its DOM and the game's WebAssembly memory.
async function reportMemory(label, page) {
    const { bytes, breakdown } = await page.evaluate(() => performance.measureUserAgentSpecificMemory());
    const of = (type) => breakdown
        .filter((entry) => entry.types.includes(type))
        .reduce((sum, entry) => sum + entry.bytes, 0);
    const metrics = await page.metrics();
    console.log(`memory_${label} ${kilobytes(bytes)} KB (JavaScript ${kilobytes(of('JavaScript'))} KB, ` +
        `DOM ${kilobytes(of('DOM'))} KB), js_heap_used ${kilobytes(metrics.JSHeapUsedSize)} KB, ` +
        `dom_nodes ${metrics.Nodes}`);
}

// The screens of the letter-size table: phones upright and on their side,
// and a tablet, with touch, and a desktop window.
const screens = [
    { width: 640, height: 320, touch: true },
    { width: 667, height: 375, touch: true },
    { width: 844, height: 390, touch: true },
    { width: 320, height: 640, touch: true },
    { width: 360, height: 740, touch: true },
    { width: 375, height: 667, touch: true },
    { width: 390, height: 844, touch: true },
    { width: 430, height: 932, touch: true },
    { width: 768, height: 1024, touch: true },
    { width: 1280, height: 800, touch: false },
];

async function letterSizes(browser, url) {
    const { page } = await openPage(browser, url);
    await nextRead(page, 0);
    for (const { width, height, touch } of screens) {
        await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
        const { letters, columns, rows } = await page.evaluate(async () => {
            for (let frame = 0; frame < 3; ++frame) await new Promise(requestAnimationFrame);
            const { terminal } = window.yagu;
            return { letters: terminal.options.fontSize, columns: terminal.cols, rows: terminal.rows };
        });
        console.log(`letter_size ${width}x${height}${touch ? ' touch' : ''}: ${letters} px, ` +
            `${columns} columns, ${rows} rows`);
    }
    await page.close();
}

// Twenty tour games in one tab, each pasted whole (typing twenty games key
// by key took most of this script's time), one after another with 새 게임:
// the memory after the first and after the twentieth.
async function memoryOverGames(browser, url, lines) {
    const { page } = await openPage(browser, url, { clock: 0 });
    for (let game = 1; game <= 20; ++game) {
        await page.waitForFunction(() => document.querySelector('main').dataset.state === 'reading',
            { polling: 'mutation', timeout: 15000 });
        await page.evaluate((text) => window.yagu.terminal.paste(text), `${lines.join('\n')}\n`);
        await gameOver(page);
        if (game === 1 || game === 20) await reportMemory(`after_game_${game}_of_20`, page);
        if (game < 20) await page.click('#new-game');
    }
    await page.close();
}

// The time to the title in each engine, five fresh tabs of one browser.
async function reportTimeToTitle(name, server) {
    try {
        enginePrograms(name);
    } catch (error) {
        console.log(`time_to_title_${name} - (${error.message})`);
        return;
    }
    const engine = await launchBrowser(npm, { name });
    try {
        const times = [];
        for (let tab = 0; tab < tabs; ++tab) {
            const { page } = await openPage(engine.browser, server.url);
            times.push(await timeToTitle(page));
            await page.close();
        }
        const sorted = [...times].sort((a, b) => a - b);
        console.log(`time_to_title_${name} ${times.map((time) => time.toFixed(0)).join(' ')} ms ` +
            `(median ${sorted[Math.floor(tabs / 2)].toFixed(0)} ms, first tab first)`);
    } finally {
        await engine.close();
    }
}

await pageWeight();

const server = await serveSite(site, { isolated: true });
for (const name of engines) await reportTimeToTitle(name, server);

// The memory is measured at once rather than at the next collection.
const chromium = await launchBrowser(npm, {
    name: 'chromium', extraArgs: ['--enable-blink-features=ForceEagerMeasureMemory'],
});
try {
    await letterSizes(chromium.browser, server.url);

    const { page } = await openPage(chromium.browser, server.url, { clock: 0 });
    let wait = await nextRead(page, 0);
    await reportMemory('at_title', page);
    const { lines } = await goldenGame(golden, 'tour');
    for (const line of lines) {
        if (wait.state !== 'reading') break;
        await page.keyboard.type(line);
        await page.keyboard.press('Enter');
        wait = await nextRead(page, wait.reads);
    }
    if (wait.state !== 'over') throw new Error('the tour game did not reach its verdict');
    await reportMemory('after_whole_game', page);
    await page.close();
    // The tour game ends before its input does: the line after its verdict
    // would press 새 게임.
    const { transcript } = await goldenGame(golden, 'tour');
    await memoryOverGames(chromium.browser, server.url, lines.slice(0, transcript.split('(0~4)').length - 1));
} finally {
    await chromium.close();
    await server.close();
}
