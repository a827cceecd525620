// The page at the sizes of phones, tablets and desktops, and on its keys:
// the terminal as wide as the title box with letters as large as the width
// allows, a tap that answers the prompt with the focus left with the
// terminal, the help that fits the device, the end of a game in view, and
// the line discipline's edges that a player meets at the keyboard, and the
// digit keys that play each game after 새 게임.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    checkedPages, gameOver, nextRead, pageState, screenRows, siteInBrowser, statusText,
    terminalText,
} from './browser.mjs';

const site = siteInBrowser();
// Every page loads without an error and asks no other host for anything.
const open = checkedPages(site);

const reads = (page) => page.$eval('main', (main) => Number(main.dataset.reads));
const focused = (page) => page.evaluate(() => document.activeElement?.className ?? '');
const terminalFocus = 'xterm-helper-textarea';

async function ctrl(page, key) {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
}

async function tap(page, digit) {
    const count = await reads(page);
    await page.click(`#keys button[data-key^="${digit}"]`);
    return nextRead(page, count);
}

async function enter(page, line) {
    const count = await reads(page);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    return nextRead(page, count);
}

// The layout as the player sees it, once the terminal has taken the size.
function layout(page) {
    return page.evaluate(async () => {
        for (let frame = 0; frame < 3; ++frame) await new Promise(requestAnimationFrame);
        const { terminal } = window.yagu;
        const box = (selector) => {
            const element = document.querySelector(selector);
            const rect = element.getBoundingClientRect();
            return { top: rect.top, bottom: rect.bottom, left: rect.left, right: rect.right, width: rect.width };
        };
        const holder = document.getElementById('terminal');
        const style = getComputedStyle(holder);
        return {
            columns: terminal.cols,
            rows: terminal.rows,
            letters: terminal.options.fontSize,
            viewportWidth: document.documentElement.clientWidth,
            viewportHeight: window.innerHeight,
            pageWidth: document.documentElement.scrollWidth,
            screen: box('.xterm-screen'),
            room: holder.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
            keys: box('#keys'),
            // Whether the engine takes the emulated touch screen for one.
            coarse: matchMedia('(pointer: coarse)').matches,
            chromium: navigator.userAgent.includes('Chrome/'),
            help: [...document.querySelectorAll('.help')]
                .filter((help) => getComputedStyle(help).display !== 'none')
                .map((help) => help.className),
        };
    });
}

test('a tap on a digit answers the prompt, and the keyboard goes on typing in the terminal', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    assert.equal(await focused(page), terminalFocus);
    await tap(page, '1');
    assert.equal(await focused(page), terminalFocus, 'the focus after a tap');
    await enter(page, '2');
    await tap(page, '3');
    const text = await terminalText(page);
    assert.ok(text.includes('1번째 숫자 : 1\n2번째 숫자 : 2\n3번째 숫자 : 3\n'), text.slice(-400));
    assert.ok(text.endsWith('\n1번째 숫자 : '), 'a pitch takes three taps');
    // 입력 ends a line typed on a keyboard.
    const count = await reads(page);
    await page.keyboard.type('4');
    await page.click('#keys .enter');
    await nextRead(page, count);
    assert.ok((await terminalText(page)).endsWith('1번째 숫자 : 4\n2번째 숫자 : '));
    assert.equal(await focused(page), terminalFocus);
});

test('Ctrl+D after typing keeps what was typed: the next Enter reads it', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    const count = await reads(page);
    await page.keyboard.type('12');
    await ctrl(page, 'd');
    // The game has 12 and waits to see whether more digits follow.
    assert.equal((await nextRead(page, count)).state, 'reading');
    await page.keyboard.press('Backspace');
    await enter(page, '');
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 12\n2번째 숫자 : '), text.slice(-80));
});

test('a line holds at most 4,095 bytes before its line feed', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    await page.evaluate(() => window.yagu.terminal.paste('7'.repeat(4200)));
    await page.keyboard.type('8');
    const echoed = (await terminalText(page)).split('\n').at(-1);
    assert.equal(echoed, `1번째 숫자 : ${'7'.repeat(4095)}`);
    // Backspace makes room for one more.
    await page.keyboard.press('Backspace');
    const wait = await enter(page, '89');
    assert.equal(wait.state, 'reading');
    const lines = (await terminalText(page)).split('\n');
    assert.equal(lines.at(-2), `1번째 숫자 : ${'7'.repeat(4094)}8`);
});

test('arrows and other escape sequences put nothing into the line', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    const count = await reads(page);
    await page.keyboard.type('1');
    for (const key of ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'Home', 'End', 'Delete', 'Escape']) {
        await page.keyboard.press(key);
    }
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await nextRead(page, count);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 12\n2번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

// Phones in portrait (touch), a tablet (touch) and a desktop.
const screens = [
    { width: 320, height: 640, touch: true, least: 9 },
    { width: 360, height: 740, touch: true, least: 10 },
    { width: 375, height: 667, touch: true, least: 11 },
    { width: 390, height: 844, touch: true, least: 12 },
    { width: 430, height: 932, touch: true, least: 13 },
    { width: 768, height: 1024, touch: true, least: 20 },
    { width: 1280, height: 800, touch: false, least: 14 },
];

test('the terminal is as wide as the title box, its letters as large as the width allows', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    for (const { width, height, touch, least } of screens) {
        await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
        const seen = await layout(page);
        const at = `at ${width}x${height}`;
        assert.equal(seen.columns, 55, at);
        assert.ok(seen.letters >= least, `${at}: letters of ${seen.letters} px`);
        assert.ok(seen.pageWidth <= seen.viewportWidth, `${at}: a sideways scroll of ${seen.pageWidth} px`);
        assert.ok(seen.screen.right <= seen.viewportWidth, `${at}: the terminal ends at ${seen.screen.right}`);
        // The rows fit the visible height, and the keys stay in view.
        assert.ok(seen.screen.bottom <= seen.keys.top, `${at}: the rows run under the keys`);
        assert.ok(seen.keys.bottom <= seen.viewportHeight, `${at}: the keys are out of view`);
        assert.deepEqual(seen.help, [seen.coarse ? 'help help-touch' : 'help help-keys'], at);
        if (!seen.coarse) assert.ok(seen.rows >= 24, `${at}: ${seen.rows} rows`);
        if (!touch) assert.equal(seen.coarse, false, at);
        // Chromium's emulated touch screen is one to the page, as a phone is.
        if (touch && seen.chromium) assert.equal(seen.coarse, true, at);
        const rows = await screenRows(page);
        assert.equal(rows.filter((row) => row === '*'.repeat(54)).length > 0 ||
            rows.some((row) => row.startsWith('1번째 숫자')), true, at);
    }
    // A phone on its side (pose_chromium_test.mjs holds the board in view).
    await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
    const side = await layout(page);
    assert.ok(side.keys.bottom <= side.viewportHeight, 'the keys are in view on its side');
    assert.ok(side.pageWidth <= side.viewportWidth, 'no sideways scroll on its side');
});

test('the title screen fits a desktop window whole, the title box on one row', async () => {
    const { page } = await open();
    await page.setViewport({ width: 800, height: 600 });
    await nextRead(page, 0);
    const seen = await layout(page);
    assert.ok(seen.rows >= 24, `${seen.rows} rows`);
    const rows = await screenRows(page);
    assert.equal(rows[0], '*'.repeat(54));
    assert.equal(rows[1], '* 야구게임입니다.                                    *');
    assert.equal(rows.filter((row) => row !== '').at(-1), '1번째 숫자 :');
});

test('at the end of a game on a phone, the status says why and 새 게임 is in view and focused', async () => {
    const { page } = await open();
    await page.setViewport({ width: 375, height: 667, isMobile: true, hasTouch: true });
    await nextRead(page, 0);
    await tap(page, '1');
    await ctrl(page, 'd');
    await gameOver(page);
    assert.equal(await statusText(page), '게임이 중단되었습니다.');
    const seen = await page.evaluate(() => {
        const button = document.getElementById('new-game');
        const rect = button.getBoundingClientRect();
        return {
            focused: document.activeElement === button,
            inView: rect.top >= 0 && rect.bottom <= window.innerHeight && rect.height > 0,
            keysShown: getComputedStyle(document.getElementById('keys')).display !== 'none',
        };
    });
    assert.deepEqual(seen, { focused: true, inView: true, keysShown: false });
    assert.equal(await pageState(page), 'over');
});

test('after 새 게임, the digit keys play the next game by taps, and the game after it', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    for (const game of [1, 2, 3]) {
        for (const digit of ['1', '2', '3']) await tap(page, digit);
        const text = await terminalText(page);
        assert.ok(text.includes('1번째 숫자 : 1\n2번째 숫자 : 2\n3번째 숫자 : 3\n'),
            `game ${game}: ${JSON.stringify(text.slice(-200))}`);
        assert.equal(await statusText(page), '', `game ${game}`);
        if (game === 3) break;
        await ctrl(page, 'd');
        await gameOver(page);
        const count = await reads(page);
        await page.click('#new-game');
        await nextRead(page, count);
    }
});

test('the page\'s own font draws the game: Hangul from it, every arrow two cells wide', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    const font = await page.evaluate(async () => {
        await document.fonts.ready;
        const faces = [...document.fonts].filter((face) => face.family.replace(/"/g, '') === 'Yagu Terminal');
        const context = document.createElement('canvas').getContext('2d');
        context.font = '40px "Yagu Terminal"';
        const width = (text) => context.measureText(text).width;
        return {
            loaded: faces.map((face) => face.status),
            family: window.yagu.terminal.options.fontFamily.split(',')[0],
            cell: Math.round(width('0')),
            wide: ['↙', '↖', '↘', '↗', '야', '구'].map((text) => Math.round((100 * width(text)) / width('0')) / 100),
        };
    });
    assert.deepEqual(font.loaded, ['loaded']);
    assert.equal(font.family, '"Yagu Terminal"');
    assert.equal(font.cell, 20);
    assert.deepEqual(font.wide, [2, 2, 2, 2, 2, 2]);
});
