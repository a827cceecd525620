// The page as a player meets it, in each engine: the screen before and
// after the first pitch, the terminal's line editing, the ends of the input
// (Ctrl+D) and of the game (Ctrl+C), and 새 게임.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    checkedPages, gameOver, goldenDir, goldenGame, nextRead, pageState, playTranscript, screenRows,
    siteInBrowser, statusText, terminalText,
} from './browser.mjs';

const site = siteInBrowser();
// Every page loads without an error and asks no other host for anything.
const open = checkedPages(site);

const lastRow = async (page) => (await screenRows(page)).filter((row) => row !== '').at(-1);

async function enter(page, line) {
    const { reads } = await page.$eval('main', (main) => ({ reads: Number(main.dataset.reads) }));
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    return nextRead(page, reads);
}

// The terminal's line of the cursor, and the cursor's column in it.
function cursorLine(page) {
    return page.evaluate(async () => {
        await new Promise((resolve) => window.yagu.terminal.write('', resolve));
        const buffer = window.yagu.terminal.buffer.active;
        return {
            text: buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true),
            column: buffer.cursorX,
        };
    });
}

test('the screen shows the title and each prompt before anything is typed, a board after the pitch', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    assert.equal(await page.evaluate(() => document.title), '야구게임');
    const title = await screenRows(page);
    assert.equal(title[0], '******************************************************');
    assert.equal(title[1], '* 야구게임입니다.                                    *');
    assert.equal(await lastRow(page), '1번째 숫자 :');

    await enter(page, '1');
    assert.equal(await lastRow(page), '2번째 숫자 :');
    await enter(page, '2');
    assert.equal(await lastRow(page), '3번째 숫자 :');
    await enter(page, '3');
    // The board and the prompt after it take 23 rows, and WebKit's screen
    // has 24: the pitch's own line may have gone up out of sight.
    const rows = await screenRows(page);
    const board = rows.slice(Math.max(0, rows.lastIndexOf('3번째 숫자 : 3')));
    assert.ok(board.includes('* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T *'), board.join('\n'));
    assert.ok(board.includes('    b s o'), board.join('\n'));
    assert.equal(board.at(-1), '1번째 숫자 :');

    // The field picture's arrows take two columns, as in the console's
    // code page, so the picture is symmetric.
    const arrows = await page.evaluate(() => {
        const buffer = window.yagu.terminal.buffer.active;
        for (let y = buffer.length - 1; y >= 0; --y) {
            const line = buffer.getLine(y);
            if (line.translateToString(true) === '   ↙   ↖') {
                return [3, 4, 8, 9].map((x) => [line.getCell(x).getChars(), line.getCell(x).getWidth()]);
            }
        }
        return null;
    });
    assert.deepEqual(arrows, [['↙', 2], ['', 0], ['↖', 2], ['', 0]]);
});

test('Backspace takes back what was typed, a Hangul syllable two columns, across a wrapped line', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    await page.keyboard.type('야구');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('1');
    assert.deepEqual(await cursorLine(page), { text: '1번째 숫자 : 야1', column: 16 });

    // Past the end of the row the echo wraps; Backspace follows it back.
    const long = '7'.repeat(70);
    await page.keyboard.type(long);
    for (let i = 0; i < long.length + 2; ++i) await page.keyboard.press('Backspace');
    assert.deepEqual(await cursorLine(page), { text: '1번째 숫자 : ', column: 13 });
    const wait = await enter(page, '4');
    assert.equal(wait.state, 'reading');
    // The game read 4: no notice that it was not a number, the next prompt.
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 4\n2번째 숫자 : '), text.slice(-80));
});

test('Ctrl+D at a prompt ends the input: the game says so and stops', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    await enter(page, '1');
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    await gameOver(page);
    const text = await terminalText(page);
    assert.ok(text.endsWith('2번째 숫자 : \n입력이 끝나 게임을 중단합니다. \n'), text.slice(-80));
    assert.equal(await statusText(page), '게임이 중단되었습니다.');
    assert.equal(await page.$eval('#new-game', (button) => button.hidden), false);
    assert.equal(await page.$eval('#keys button', (button) => button.disabled), true);
});

test('Ctrl+C stops the game; 새 게임 starts over with a new seed from the clock, no reload', async () => {
    const { page, setClock } = await open({ clock: 5000 });
    await nextRead(page, 0);
    await page.keyboard.type('12');
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await gameOver(page);
    assert.equal(await statusText(page), 'Ctrl+C로 게임을 멈췄습니다.');
    const stopped = await terminalText(page);
    assert.ok(stopped.endsWith('1번째 숫자 : 12^C\n'), stopped.slice(-80));
    // Nothing typed in the terminal reaches a stopped game. (The focus went
    // to 새 게임, where Enter would start the next one.)
    assert.equal(await page.evaluate(() => document.activeElement.id), 'new-game');
    await page.click('#terminal');
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    assert.equal(await terminalText(page), stopped);
    assert.equal(await pageState(page), 'over');

    // The win game's seed: its first pitches show its transcript afresh.
    await page.evaluate(() => {
        window.beforeNewGame = true;
    });
    await setClock(20261218 * 1000);
    await page.click('#new-game');
    const { lines, transcript } = await goldenGame(goldenDir, 'win');
    await playTranscript(page, lines.slice(0, 8), transcript, async (line) => {
        await page.keyboard.type(line);
        await page.keyboard.press('Enter');
    }, { whole: false });
    assert.equal(await page.evaluate(() => window.beforeNewGame), true, 'the page was not reloaded');
    assert.equal(await statusText(page), '');
    assert.equal(await page.$eval('#new-game', (button) => button.hidden), true);
});

test('the screen reader mode puts the terminal\'s rows in the accessibility tree', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    assert.equal(await page.$$eval('.xterm-accessibility-tree', (trees) => trees.length), 0);
    await page.click('#screen-reader');
    // The tree is filled when the terminal next draws its rows.
    await page.waitForFunction(() =>
        document.querySelector('.xterm-accessibility-tree')?.textContent.includes('야구게임입니다.'),
    { polling: 'mutation', timeout: 15000 });
    const rows = await page.$$eval('.xterm-accessibility-tree [role="listitem"]',
        (items) => items.map((item) => item.textContent.replace(/\u00a0/g, ' ').trimEnd()));
    assert.equal(rows[1], '* 야구게임입니다.                                    *');
    assert.equal(rows.filter((row) => row !== '').at(-1), '1번째 숫자 :');
});
