// The page's line discipline on its own, with no browser: what each key
// echoes and hands to the game, the cap on a line, the escape sequences it
// drops, and the pacing of the game's output to the terminal.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    caughtUp, edit, highWater, keyDown, keyUp, lastLineOf, letterSize, longestGame, longestLine, lowWater, newFlow,
    newKeys, newLine, rowsFor, sent, shown, softInput, softKeyCode, tooLarge, widthOf,
} from '../../web/line.mjs';

// Everything typed, in one go: the echo, the texts handed over and whether
// the game was stopped, as the page sees them.
function typeAll(line, data) {
    let echo = '';
    const handed = [];
    let stopped = false;
    for (let at = 0; at < data.length && !stopped;) {
        const step = edit(line, data, at);
        echo += step.echo;
        if (step.handed !== null) handed.push(step.handed);
        stopped = step.stopped;
        at = step.next;
    }
    return { echo, handed, stopped };
}

const typed = (data) => typeAll(newLine(), data);

test('each character echoes in the columns the console gives it', () => {
    const cases = [
        ['1', 1], [' ', 1], ['~', 1], ['야', 2], ['↙', 2], ['é', 2], ['😀', 2],
        ['\x00', 0], ['\x1f', 0], ['\x7f', 0], ['\x85', 0],
    ];
    for (const [character, width] of cases) {
        assert.equal(widthOf(character.codePointAt(0)), width, `U+${character.codePointAt(0).toString(16)}`);
    }
    assert.deepEqual(typed('1 야\t2'), { echo: '1 야 2', handed: [], stopped: false });
    // Control characters with no meaning here put nothing in the line.
    assert.deepEqual(typed('\x01\x02\x07\x0b\x1c4\r'), { echo: '4\r\n', handed: ['4\n'], stopped: false });
});

test('Enter hands the line with a line feed, a tab kept as a blank to the game', () => {
    assert.deepEqual(typed('1 2\t3\r'), { echo: '1 2 3\r\n', handed: ['1 2\t3\n'], stopped: false });
    assert.deepEqual(typed('4\n\r'), { echo: '4\r\n\r\n', handed: ['4\n', '\n'], stopped: false });
});

test('Backspace takes back one character over as many columns as it took', () => {
    const cases = [
        ['12\x7f\r', '12\b\x1b[1X\r\n', '1\n'],
        ['1야\x7f\r', '1야\b\b\x1b[2X\r\n', '1\n'],
        ['1😀\b\r', '1😀\b\b\x1b[2X\r\n', '1\n'],
        ['1\t\x7f\r', '1 \b\x1b[1X\r\n', '1\n'],
        // On an empty line there is nothing to take back.
        ['\x7f\x7f3\r', '3\r\n', '3\n'],
        // Ctrl+U takes back the whole line.
        ['1야\x153\r', '1야\b\b\x1b[2X\b\x1b[1X3\r\n', '3\n'],
    ];
    for (const [keys, echo, line] of cases) {
        assert.deepEqual(typed(keys), { echo, handed: [line], stopped: false }, JSON.stringify(keys));
    }
});

test('Ctrl+D hands what was typed with no line feed, and nothing at the start of a line', () => {
    const line = newLine();
    // What was typed before Ctrl+D stays with the game: the next Enter ends it.
    assert.deepEqual(typeAll(line, '12\x04'), { echo: '12', handed: ['12'], stopped: false });
    // It is the game's now: Backspace cannot take it back.
    assert.deepEqual(typeAll(line, '\x7f\r'), { echo: '\r\n', handed: ['\n'], stopped: false });
    assert.deepEqual(typeAll(line, '\x04'), { echo: '', handed: [''], stopped: false });
});

test('Ctrl+C stops at once: the line goes, and nothing after it is looked at', () => {
    const line = newLine();
    assert.deepEqual(typeAll(line, '12\x033\r'), { echo: '12^C\r\n', handed: [], stopped: true });
    assert.deepEqual(line.characters, []);
    const step = edit(newLine(), '1\x032');
    assert.equal(step.next, 2);
});

test('arrows and other escape sequences put nothing into the line', () => {
    const sequences = [
        '\x1b[A', '\x1b[B', '\x1b[C', '\x1b[D', '\x1b[1;5C', '\x1b[3~', '\x1b[15~', '\x1b[200~',
        '\x1bOA', '\x1bOP', '\x1bx', '\x1b\x1b[D',
    ];
    for (const sequence of sequences) {
        assert.deepEqual(typed(`1${sequence}2\r`), { echo: '12\r\n', handed: ['12\n'], stopped: false },
            JSON.stringify(sequence));
    }
    // A sequence split between two deliveries is still one sequence.
    const line = newLine();
    assert.deepEqual(typeAll(line, '3\x1b['), { echo: '3', handed: [], stopped: false });
    assert.deepEqual(typeAll(line, '1;2D4\r'), { echo: '4\r\n', handed: ['34\n'], stopped: false });
    // The Escape key alone comes by itself, and the next key is typed.
    assert.deepEqual(typeAll(line, '\x1b'), { echo: '', handed: [], stopped: false });
    assert.deepEqual(typeAll(line, '5\r'), { echo: '5\r\n', handed: ['5\n'], stopped: false });
});

test('a line holds at most 4,095 bytes before its line feed', () => {
    assert.equal(longestLine, 4096);
    const ascii = typed(`${'7'.repeat(5000)}\r`);
    assert.equal(ascii.handed[0], `${'7'.repeat(4095)}\n`);
    assert.equal(ascii.echo, `${'7'.repeat(4095)}\r\n`);
    // Hangul syllables take three bytes each: 1,365 of them fill the line.
    assert.equal(typed(`${'야'.repeat(1400)}\r`).handed[0], `${'야'.repeat(1365)}\n`);
    // At 4,094 bytes a three-byte syllable no longer fits, a digit does.
    const line = newLine();
    typeAll(line, '1'.repeat(4094));
    assert.deepEqual(typeAll(line, '야2야\r'), { echo: '2\r\n', handed: [`${'1'.repeat(4094)}2\n`], stopped: false });
    // Backspace makes room again.
    const full = newLine();
    typeAll(full, '1'.repeat(4095));
    assert.deepEqual(typeAll(full, '2\x7f3\r').handed, [`${'1'.repeat(4094)}3\n`]);
});

test('the editing stops after each line, where the next one starts', () => {
    const line = newLine();
    const data = '1\r2 3\r';
    const first = edit(line, data);
    assert.deepEqual(first, { echo: '1\r\n', handed: '1\n', stopped: false, next: 2 });
    const second = edit(line, data, first.next);
    assert.deepEqual(second, { echo: '2 3\r\n', handed: '2 3\n', stopped: false, next: data.length });
});

test('the game waits while the terminal is behind, until it is down to the low mark', async () => {
    const flow = newFlow();
    const order = [];
    sent(flow, highWater);
    await caughtUp(flow);
    order.push('at the high mark');
    sent(flow, 1);
    const held = caughtUp(flow).then(() => order.push('caught up'));
    shown(flow, highWater + 1 - lowWater - 1);
    await new Promise((resolve) => setImmediate(resolve));
    assert.deepEqual(order, ['at the high mark'], 'still above the low mark');
    shown(flow, 1);
    await held;
    assert.deepEqual(order, ['at the high mark', 'caught up']);
    assert.equal(flow.pending, lowWater);
});

test('the last line of the output is the verdict', () => {
    assert.equal(lastLineOf('3out이 되었습니다. \n비겼습니다. \n'), '비겼습니다.');
    assert.equal(lastLineOf('플레이어가 승리하였습니다. \n\n'), '플레이어가 승리하였습니다.');
    assert.equal(lastLineOf(''), '');
});

test('a soft keyboard\'s input is typed by the page exactly where the terminal passes it over', () => {
    const insert = (data) => ({ inputType: 'insertText', data, composed: true });
    const cases = [
        // [keys pressed, up after them, composing, input, screen reader, typed]
        [[softKeyCode], false, false, insert('3'), false, '3'],
        [[softKeyCode], true, false, insert('3'), false, ''],
        [[softKeyCode], true, false, insert('3'), true, '3'],
        [[softKeyCode], false, false, { ...insert('3'), composed: false }, false, ''],
        [[softKeyCode], false, true, insert('3'), false, ''],
        [[softKeyCode], false, false, { inputType: 'insertCompositionText', data: '야', composed: true }, false, ''],
        [[softKeyCode], false, false, { inputType: 'deleteContentBackward', data: null, composed: true }, false, '\x7f'],
        [[softKeyCode], true, false, { inputType: 'deleteContentBackward', data: null, composed: true }, false, '\x7f'],
        [[softKeyCode], false, false, { inputType: 'insertLineBreak', data: null, composed: true }, false, '\r'],
        // A key of a keyboard types its own character, and the terminal sends it.
        [[53], false, false, insert('5'), false, ''],
        [[softKeyCode, 53], false, false, insert('5'), true, ''],
        [[], false, false, insert('5'), false, ''],
        [[], false, false, { inputType: 'deleteContentBackward', data: null, composed: true }, false, ''],
        // A line break goes to the game however it came, after a key or none:
        // alone, or after the text inserted with it as an insertion of no text.
        [[], false, false, { inputType: 'insertLineBreak', data: null, composed: false }, false, '\r'],
        [[], false, false, { inputType: 'insertParagraph', data: null, composed: false }, false, '\r'],
        [[], false, false, { ...insert(null), composed: false }, false, '\r'],
        [[softKeyCode], false, false, insert(null), false, '\r'],
        [[softKeyCode], false, true, { inputType: 'insertLineBreak', data: null, composed: true }, false, ''],
    ];
    for (const [pressed, up, composing, input, screenReader, expected] of cases) {
        const keys = newKeys();
        for (const code of pressed) keyDown(keys, code);
        if (up) keyUp(keys);
        keys.composing = composing;
        assert.equal(softInput(keys, input, screenReader), expected,
            JSON.stringify({ pressed, up, composing, input, screenReader }));
    }
});

// A cell of the page's font: half as wide as its letters are large, and
// its rows 1.1 times as tall.
const cellAt = (size) => ({ width: size / 2, height: size * 1.1 });
const upright = { touch: true, portrait: true };
const onItsSide = { touch: true, portrait: false };
const desktop = { touch: false, portrait: false };

test('the letters are the largest at which 55 columns and the last board of 24 rows fit', () => {
    const cases = [
        // A phone on its side: the height decides (24 rows of 13.5 px take 356 px).
        [{ width: 560, height: 366 }, onItsSide, 13.5],
        [{ width: 560, height: 357 }, onItsSide, 13.5],
        [{ width: 560, height: 356 }, onItsSide, 13],
        // Upright, the width decides, whatever a soft keyboard leaves of the height.
        [{ width: 351, height: 500 }, upright, 12.5],
        [{ width: 351, height: 120 }, upright, 12.5],
        [{ width: 296, height: 600 }, upright, 10.5],
        // A desktop window: the narrower of the two.
        [{ width: 1264, height: 700 }, desktop, 26.5],
        [{ width: 600, height: 700 }, desktop, 21.5],
        // Never below 10 px, nor above 32.
        [{ width: 200, height: 100 }, onItsSide, 10],
        [{ width: 200, height: 600 }, upright, 10],
        [{ width: 4000, height: 4000 }, desktop, 32],
    ];
    for (const [room, screen, letters] of cases) {
        // Measured at any size, the answer is the same.
        for (const size of [10, 14, 23.5]) {
            assert.equal(letterSize(room, cellAt(size), size, screen), letters, JSON.stringify({ room, screen, size }));
        }
    }
});

test('letters whose cells came out a pixel too large are one step too large', () => {
    const room = { width: 390, height: 369.6 };
    assert.equal(tooLarge(room, { width: 7, height: 15.4 }, 14, onItsSide), false);
    assert.equal(tooLarge(room, { width: 7.2, height: 15.4 }, 14, onItsSide), true);
    assert.equal(tooLarge(room, { width: 7, height: 15.5 }, 14, onItsSide), true);
    // Upright on a touch screen the rows scroll; only the width counts.
    assert.equal(tooLarge(room, { width: 7, height: 30 }, 14, upright), false);
    // The smallest letters are never too large.
    assert.equal(tooLarge(room, { width: 99, height: 99 }, 10, desktop), false);
    assert.equal(rowsFor({ width: 390, height: 369.6 }, { width: 7, height: 15.4 }), 24);
    assert.equal(rowsFor({ width: 390, height: 369.5 }, { width: 7, height: 15.4 }), 23);
    assert.equal(rowsFor({ width: 390, height: 20 }, { width: 7, height: 15.4 }), 4);
});

// The chance that a game runs past each number of pitches, by the rules:
// each position matches with the chance match; three matches or two put
// the batter on, a single match is a strike, a ball or a fly out by its
// position, none is a foul; three outs end a half, eighteen halves a game.
function longerThan(match, pitches) {
    const single = match * (1 - match) ** 2;
    const on = match ** 3 + 3 * match ** 2 * (1 - match);
    const foul = (1 - match) ** 3;
    const at = (balls, strikes, outs) => (balls * 3 + strikes) * 3 + outs;
    // The chance that a half ends at each pitch.
    const ends = new Float64Array(pitches + 1);
    let counts = new Float64Array(36);
    counts[0] = 1;
    for (let pitch = 1; pitch <= pitches; ++pitch) {
        const next = new Float64Array(36);
        for (let balls = 0; balls < 4; ++balls) {
            for (let strikes = 0; strikes < 3; ++strikes) {
                for (let outs = 0; outs < 3; ++outs) {
                    const chance = counts[at(balls, strikes, outs)];
                    const go = (b, s, o, p) => {
                        if (o === 3) ends[pitch] += chance * p;
                        else next[at(b, s, o)] += chance * p;
                    };
                    go(0, 0, outs, on);
                    if (strikes === 2) go(0, 0, outs + 1, single);
                    else go(balls, strikes + 1, outs, single);
                    if (balls === 3) go(0, 0, outs, single);
                    else go(balls + 1, strikes, outs, single);
                    go(0, 0, outs + 1, single);
                    go(balls, Math.min(strikes + 1, 2), outs, foul);
                }
            }
        }
        counts = next;
    }
    let game = new Float64Array(pitches + 1);
    game[0] = 1;
    for (let half = 0; half < 18; ++half) {
        const after = new Float64Array(pitches + 1);
        for (let before = 0; before <= pitches; ++before) {
            for (let length = 1; before + length <= pitches; ++length) after[before + length] += game[before] * ends[length];
        }
        game = after;
    }
    return 1 - game.reduce((sum, chance) => sum + chance, 0);
}

test('the terminal keeps the whole of a game longer than all but one in a billion', () => {
    // The computer's numbers are its generator's remainders by 5: 0, 1 and 2
    // come 6554 times in 32768, 3 and 4 6553 times.
    for (const match of [6553 / 32768, 6554 / 32768]) {
        assert.ok(longerThan(match, longestGame) < 1e-9, `past ${longestGame} pitches`);
        assert.ok(longerThan(match, longestGame - 1) >= 1e-9, `past ${longestGame - 1} pitches`);
    }
});
