// The last board in view, whichever way a phone is held (Chromium alone
// makes the page believe it is on a touch screen): after a pitch the play's
// messages, the score rows, the field, the count and the prompt are all on
// the screen, with no sideways scroll, and they stay there when the phone
// is turned in the middle of a game.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { checkedPages, nextRead, siteInBrowser } from './browser.mjs';

const site = siteInBrowser();
const open = checkedPages(site);

// On its side, then upright: the letters no smaller upright than the width
// allowed before, never below 10 px anywhere.
const screens = [
    { width: 844, height: 390, least: 10 },
    { width: 667, height: 375, least: 10 },
    { width: 640, height: 320, least: 10 },
    { width: 320, height: 640, least: 10.5 },
    { width: 375, height: 667, least: 12.5 },
    { width: 390, height: 844, least: 13 },
];

// The rows of the terminal that are inside the window, as a reader sees
// them, with what the page's layout says of the sideways scroll.
function inView(page) {
    return page.evaluate(async () => {
        await new Promise((resolve) => window.yagu.terminal.write('', resolve));
        for (let frame = 0; frame < 3; ++frame) await new Promise(requestAnimationFrame);
        const shown = (element) => {
            const rect = element.getBoundingClientRect();
            return rect.height > 0 && rect.top >= 0 && rect.bottom <= window.innerHeight &&
                rect.left >= 0 && rect.right <= document.documentElement.clientWidth;
        };
        const holder = document.getElementById('terminal').getBoundingClientRect();
        return {
            rows: [...document.querySelectorAll('.xterm-rows > div')]
                .filter((row) => shown(row) && row.getBoundingClientRect().bottom <= holder.bottom)
                .map((row) => row.textContent.replace(/\u00a0/g, ' ').trimEnd()),
            letters: window.yagu.terminal.options.fontSize,
            keys: shown(document.getElementById('keys')),
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        };
    });
}

// The board of the tour game's first pitch, a home run, from its first
// message to the next prompt: 24 rows.
const board = [
    '2번째 숫자 : 3번째 숫자 : *** Home run ***',
    '축하합니다.',
    '',
    '1회 초',
    '*********************************************',
    '* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T *',
    '*********************************************',
    '* p * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 *',
    '*********************************************',
    '* c * 1 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 1 *',
    '*********************************************',
    '',
    '      0',
    '   ↙   ↖',
    ' ↙       ↖',
    '0           0',
    ' ↘       ↗',
    '   ↘   ↗',
    '     home',
    '    b s o',
    '    0 0 0',
    '',
    '3개의 숫자를 입력합니다. (0~4)',
    '1번째 숫자 :',
];

function assertBoardInView(seen, at) {
    const from = seen.rows.lastIndexOf(board[0]);
    assert.ok(from >= 0, `${at}: the play's message is out of view: ${JSON.stringify(seen.rows)}`);
    assert.deepEqual(seen.rows.slice(from, from + board.length), board, at);
    assert.equal(seen.sideways, false, `${at}: a sideways scroll`);
    assert.ok(seen.keys, `${at}: the keys are out of view`);
}

async function pitch(page) {
    await nextRead(page, 0);
    const reads = await page.$eval('main', (main) => Number(main.dataset.reads));
    await page.keyboard.type('4 3 2');
    await page.keyboard.press('Enter');
    await nextRead(page, reads);
}

for (const { width, height, least } of screens) {
    test(`at ${width}x${height}, the last board and its prompt are in view after a pitch`, async () => {
        const { page } = await open({ clock: 999 });
        await page.setViewport({ width, height, isMobile: true, hasTouch: true });
        await pitch(page);
        const seen = await inView(page);
        assertBoardInView(seen, `${width}x${height}`);
        assert.ok(seen.letters >= least, `letters of ${seen.letters} px`);
    });
}

test('turning the phone in the middle of a game keeps the last board in view', async () => {
    const { page } = await open({ clock: 999 });
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await pitch(page);
    for (const [width, height] of [[844, 390], [390, 844], [667, 375], [640, 320], [375, 667]]) {
        await page.setViewport({ width, height, isMobile: true, hasTouch: true });
        assertBoardInView(await inView(page), `turned to ${width}x${height}`);
    }
});
