// The page on the narrowest phone, 320 px wide, in each engine: its texts
// break between words and never inside one, and the terminal's box shows
// its last row whole, however the text around it grows.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    checkedPages, gameOver, goldenDir, goldenGame, nextRead, siteInBrowser, statusText,
} from './browser.mjs';

const site = siteInBrowser();
const open = checkedPages(site);

// Every place where a text of the page wraps onto a new line, as the
// characters on either side of it, and the texts wider than their box.
function wraps(page) {
    return page.evaluate(async () => {
        for (let frame = 0; frame < 2; ++frame) await new Promise(requestAnimationFrame);
        const found = { inside: [], wide: [] };
        for (const element of document.querySelectorAll('h1, label, .help, #status, button')) {
            if (element.getClientRects().length === 0) continue;
            if (element.scrollWidth > element.clientWidth + 1) found.wide.push(element.textContent.trim());
            const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                const text = node.textContent;
                let top = null;
                for (let at = 0; at < text.length; ++at) {
                    if (/\s/.test(text[at])) continue;
                    const range = document.createRange();
                    range.setStart(node, at);
                    range.setEnd(node, at + 1);
                    const rect = range.getBoundingClientRect();
                    if (top !== null && rect.top > top + 1 && at > 0 && !/\s/.test(text[at - 1])) {
                        found.inside.push(`${text.slice(Math.max(0, at - 6), at)}/${text.slice(at, at + 6)}`);
                    }
                    top = rect.top;
                }
            }
        }
        return found;
    });
}

// How far the terminal's rows reach below the room inside its box.
function overhang(page) {
    return page.evaluate(async () => {
        await new Promise((resolve) => window.yagu.terminal.write('', resolve));
        for (let frame = 0; frame < 3; ++frame) await new Promise(requestAnimationFrame);
        const holder = document.getElementById('terminal');
        const inside = holder.getBoundingClientRect().bottom - parseFloat(getComputedStyle(holder).paddingBottom);
        const rows = [...document.querySelectorAll('.xterm-rows > div')];
        return Math.max(...rows.map((row) => row.getBoundingClientRect().bottom)) - inside;
    });
}

test('at 320 px the texts break between words, and the last row of the terminal shows whole', async () => {
    const { lines } = await goldenGame(goldenDir, 'win');
    const { page } = await open({ clock: 20261218 * 1000 + 999 });
    await page.setViewport({ width: 320, height: 640, isMobile: true, hasTouch: true });
    await nextRead(page, 0);
    assert.deepEqual(await wraps(page), { inside: [], wide: [] }, 'at the title');
    assert.ok(await overhang(page) <= 0, 'at the title');
    // The whole game typed ahead: the page hands it in a line at a time.
    await page.keyboard.type(`${lines.join('\n')}\n`);
    await gameOver(page);
    // The verdict takes two lines of the status at this width.
    assert.equal(await statusText(page), '경기가 끝났습니다. 플레이어가 승리하였습니다.');
    assert.deepEqual(await wraps(page), { inside: [], wide: [] }, 'at the verdict');
    assert.ok(await overhang(page) <= 0, `the last row runs ${await overhang(page)} px under the box`);
});
