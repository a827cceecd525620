// The whole game stays in the terminal, in each engine: a game as long as
// the terminal keeps, each number typed on a line of its own, still has its
// title at the top of the scrollback at the verdict.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { checkedPages, gameOver, nextRead, siteInBrowser, statusText } from './browser.mjs';
import { longestGame } from '../../web/line.mjs';

const site = siteInBrowser();
const open = checkedPages(site);

// The computer's numbers, as its generator draws them from the seed: one
// draw for who bats first, then three for each pitch.
function computerNumbers(seed, pitches) {
    let state = seed >>> 0;
    const next = () => {
        state = (Math.imul(state, 214013) + 2531011) >>> 0;
        return (state >>> 16) & 0x7fff;
    };
    next();
    return Array.from({ length: pitches }, () => [next() % 5, next() % 5, next() % 5]);
}

// The player's numbers for a game of that many pitches: in each half, fouls
// (7 matches nothing), then three fly outs (a match at the third position
// alone), whether the player bats or fields.
function longGame(seed, pitches) {
    const numbers = computerNumbers(seed, pitches);
    const fouls = pitches - 18 * 3;
    const typed = [];
    for (let half = 0, pitch = 0; half < 18; ++half) {
        const foulsHere = Math.floor(fouls / 18) + (half < fouls % 18 ? 1 : 0);
        for (let foul = 0; foul < foulsHere; ++foul, ++pitch) typed.push(7, 7, 7);
        for (let out = 0; out < 3; ++out, ++pitch) typed.push(7, 7, numbers[pitch][2]);
    }
    return typed;
}

test('at the verdict of the longest game kept, the title is still at the top of the scrollback', async () => {
    const seed = 5;
    const { page } = await open({ clock: seed * 1000 });
    const typed = longGame(seed, longestGame);
    await nextRead(page, 0);
    await page.keyboard.type(`${typed.join('\n')}\n`);
    await gameOver(page);
    assert.equal(await statusText(page), '경기가 끝났습니다. 비겼습니다.');
    const kept = await page.evaluate(() => {
        const buffer = window.yagu.terminal.buffer.active;
        const line = (y) => buffer.getLine(y).translateToString(true);
        return { first: [line(0), line(1)], length: buffer.length, last: line(buffer.length - 2) };
    });
    assert.deepEqual(kept.first, ['****************************************************** ',
        '* 야구게임입니다.                                    * ']);
    assert.equal(kept.last, '비겼습니다. ');
    // Every row of the game is there: the title's 19, three for each half,
    // 25 for each pitch (a foul or a fly out has one message), the verdict,
    // and the row the cursor stands on.
    assert.equal(kept.length, 19 + 18 * 3 + longestGame * 25 + 1 + 1);
});
