// Long pastes: the game's output reaches the terminal at the terminal's
// speed, so a paste of 100,000 lines plays to its verdict with nothing
// lost, and Ctrl+C stops at once, with nothing shown after it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    checkedPages, goldenDir, goldenGame, nextRead, siteInBrowser, statusText, terminalText,
} from './browser.mjs';

const site = siteInBrowser();
// Every page loads without an error and asks no other host for anything.
const open = checkedPages(site);

// The game's random numbers from its seed: who bats first, then three
// numbers for every pitch.
function generator(seed) {
    let state = seed >>> 0;
    return () => {
        state = (Math.imul(state, 214013) + 2531011) >>> 0;
        return (state >>> 16) & 0x7fff;
    };
}

// Lines that foul (7 never matches) until the last 54 pitches, each a fly
// out (a match at the third position alone): a game of that many lines,
// scoreless, so a draw.
function foulsThenFlyOuts(seed, lineCount) {
    const next = generator(seed);
    next();
    const lines = [];
    for (let pitch = 0; pitch < lineCount; ++pitch) {
        const computer = [next() % 5, next() % 5, next() % 5];
        if (pitch < lineCount - 54) {
            lines.push('7 7 7');
        } else {
            lines.push(`${(computer[0] + 1) % 5} ${(computer[1] + 1) % 5} ${computer[2]}`);
        }
    }
    return lines;
}

const paste = (page, text) => page.evaluate((data) => window.yagu.terminal.paste(data), text);

function over(page, timeout) {
    return page.waitForFunction(() => document.querySelector('main').dataset.state === 'over',
        { polling: 500, timeout });
}

test('a paste of 100,000 lines plays to its verdict with nothing discarded', async () => {
    const seed = 7;
    const { page } = await open({ clock: seed * 1000 });
    await nextRead(page, 0);
    const lines = foulsThenFlyOuts(seed, 100000);
    await paste(page, `${lines.join('\n')}\n`);
    await over(page, 540000);
    assert.equal(await statusText(page), '경기가 끝났습니다. 비겼습니다.');
    const text = await terminalText(page);
    // The last pitch, echoed where the game asked for it, then its board.
    const last = lines.at(-1).split(' ');
    const tail = text.slice(text.lastIndexOf('\n1번째 숫자 : '));
    assert.ok(tail.startsWith(`\n1번째 숫자 : ${lines.at(-1)}\n2번째 숫자 : 3번째 숫자 : 플라이 아웃 \n`),
        `${JSON.stringify(tail.slice(0, 120))} for ${last}`);
    assert.ok(text.endsWith('    0 0 3 \n\n3out이 되었습니다. \n비겼습니다. \n'), text.slice(-120));
});

test('Ctrl+C inside a paste drops the lines after it at once, and nothing more is shown', async () => {
    const { page } = await open({ clock: 20261218 * 1000 });
    await nextRead(page, 0);
    const { lines } = await goldenGame(goldenDir, 'win');
    await paste(page, `${lines.slice(0, 3).join('\n')}\n\x03${lines.slice(3).join('\n')}\n`);
    await over(page, 15000);
    assert.equal(await statusText(page), 'Ctrl+C로 게임을 멈췄습니다.');
    const stopped = await terminalText(page);
    assert.ok(stopped.endsWith('1번째 숫자 : ^C\n'), JSON.stringify(stopped.slice(-80)));
    // A stopped game that went on would show its boards by now.
    for (let frame = 0; frame < 30; ++frame) await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(await terminalText(page), stopped);
});

test('Ctrl+C in the middle of a long paste stops it at once', async () => {
    const seed = 3;
    const { page } = await open({ clock: seed * 1000 });
    await nextRead(page, 0);
    await paste(page, `${foulsThenFlyOuts(seed, 20000).join('\n')}\n`);
    await page.waitForFunction(() => Number(document.querySelector('main').dataset.reads) > 30 ||
        window.yagu.terminal.buffer.active.length > 1000, { polling: 50, timeout: 60000 });
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await over(page, 15000);
    assert.equal(await statusText(page), 'Ctrl+C로 게임을 멈췄습니다.');
    const stopped = await terminalText(page);
    assert.ok(stopped.endsWith('^C\n'), JSON.stringify(stopped.slice(-80)));
    assert.ok(!stopped.includes('비겼습니다.'), 'the paste did not play on to the verdict');
    for (let frame = 0; frame < 30; ++frame) await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(await terminalText(page), stopped);
});
