// The terminal's line discipline for the page, free of the page itself: what
// a typed key echoes, how a line is edited and handed to the game, and how
// the game's output is paced to the terminal's speed. Every state here is a
// value that its caller owns.

// A line holds at most this many bytes with its line feed: the most the
// game reads at once, as with a terminal's line discipline.
export const longestLine = 4096;

// The page holds back the game when the terminal has this many characters
// still to draw, and lets it go on once it is down to the low mark.
export const highWater = 128 * 1024;
export const lowWater = 16 * 1024;

const utf8 = new TextEncoder();

// How many columns a character takes, as in the game's own console, whose
// code page 949 gives every Hangul syllable and every arrow of the field
// picture two: ASCII takes one, every other character two, and control
// characters none.
export function widthOf(code) {
    if (code < 0x20 || (code >= 0x7f && code < 0xa0)) return 0;
    return code < 0x7f ? 1 : 2;
}

// Where the line stands inside an escape sequence (an arrow, a function key,
// Alt with a key), which the game never reads.
const escape = { none: 0, started: 1, control: 2, single: 3 };

export function newLine() {
    return { characters: [], bytes: 0, escape: escape.none };
}

const byteSize = (character) => utf8.encode(character).length;

// A tab is a blank to the game; on the screen it takes one column.
const shownAs = (character) => (character === '\t' ? ' ' : character);
const columnsOf = (character) => widthOf(shownAs(character).codePointAt(0));

function erasing(character) {
    const width = columnsOf(character);
    // Back over its columns, then blank them (ECH): unlike erasing to the end
    // of the line, that leaves a line the echo wrapped still wrapped.
    return `${'\b'.repeat(width)}\x1b[${width}X`;
}

function eraseLast(line) {
    const character = line.characters.pop();
    if (character === undefined) return '';
    line.bytes -= byteSize(character);
    return erasing(character);
}

function eraseAll(line) {
    let echo = '';
    while (line.characters.length > 0) echo += eraseLast(line);
    return echo;
}

function add(line, character) {
    if (columnsOf(character) === 0) return '';
    const size = byteSize(character);
    if (line.bytes + size > longestLine - 1) return '';
    line.characters.push(character);
    line.bytes += size;
    return shownAs(character);
}

// The line as the game reads it, and an empty line to type the next one on.
function handOver(line, ending) {
    const text = line.characters.join('') + ending;
    line.characters = [];
    line.bytes = 0;
    return text;
}

// Whether a character ends the escape sequence the line is in, and the
// state after it.
function escapeAfter(state, code) {
    if (state === escape.started) {
        if (code === 0x5b) return escape.control; // ESC [
        if (code === 0x4f) return escape.single;  // ESC O, then one key
        if (code === 0x1b) return escape.started; // Alt with a sequence
        return escape.none;                       // Alt with a key
    }
    if (state === escape.control) return code >= 0x40 && code <= 0x7e ? escape.none : escape.control;
    return escape.none;
}

// Ctrl+C: it stops the game, wherever it comes in what was typed.
const interrupt = '\x03';

// Where the first interrupt stands in data, or -1: the page stops the game
// as soon as one is typed, before the lines typed ahead of it are edited.
export function interruptAt(data) {
    return data.indexOf(interrupt);
}

// Edits the line with what was typed, from the character at index from of
// data, until a line is handed over, the game is stopped or data ends.
// Returns what the terminal echoes; handed, the text handed to the game (a
// line with its line feed, or what was typed before Ctrl+D: nothing at the
// start of a line ends the input), or null; stopped, whether Ctrl+C came;
// and next, the index of the first character not looked at.
export function edit(line, data, from = 0) {
    let echo = '';
    let at = from;
    while (at < data.length) {
        const code = data.codePointAt(at);
        const character = String.fromCodePoint(code);
        at += character.length;
        if (line.escape !== escape.none) {
            line.escape = escapeAfter(line.escape, code);
            continue;
        }
        switch (character) {
            case '\x1b':
                line.escape = escape.started;
                break;
            case '\r':
            case '\n':
                return { echo: `${echo}\r\n`, handed: handOver(line, '\n'), stopped: false, next: at };
            case '\x04':
                return { echo, handed: handOver(line, ''), stopped: false, next: at };
            case interrupt:
                line.characters = [];
                line.bytes = 0;
                return { echo: `${echo}^C\r\n`, handed: null, stopped: true, next: at };
            case '\x7f':
            case '\b':
                echo += eraseLast(line);
                break;
            case '\x15': // Ctrl+U takes back the whole line
                echo += eraseAll(line);
                break;
            default:
                echo += add(line, character);
        }
    }
    // The Escape key alone: a sequence comes whole, in one delivery.
    if (line.escape === escape.started) line.escape = escape.none;
    return { echo, handed: null, stopped: false, next: at };
}

// Android's keyboards, and input methods between syllables, send this key
// code for whatever they type, and then the text itself as input to the
// terminal's text area.
export const softKeyCode = 229;

// What the page knows of the keys: whether one is down, whether the last
// one pressed was a soft keyboard's, and whether an input method is
// composing (until the terminal has sent what it composed).
export function newKeys() {
    return { down: false, soft: false, composing: false };
}

export function keyDown(keys, keyCode) {
    keys.down = true;
    keys.soft = keyCode === softKeyCode;
}

export function keyUp(keys) {
    keys.down = false;
}

// What the page types for an input to the text area that came after a soft
// keyboard's key, or a line break the terminal passes over, or ''. The page
// takes that input in as it comes, however late, and only where the terminal
// passes it over: the terminal takes inserted text itself while no key is
// down, unless it reads to a screen reader, never a line break (inserted
// text with one comes as its text, then an insertion of no text), and leaves
// composing to the input method.
export function softInput(keys, { inputType, data, composed }, screenReader) {
    if (keys.composing) return '';
    const lineBreak = inputType === 'insertLineBreak' || inputType === 'insertParagraph' ||
        (inputType === 'insertText' && data === null);
    if (lineBreak) return '\r';
    if (!keys.soft) return '';
    switch (inputType) {
        case 'insertText': {
            const terminalTakesIt = (!composed || !keys.down) && !screenReader;
            return terminalTakesIt ? '' : (data ?? '');
        }
        case 'deleteContentBackward':
            return '\x7f';
        default:
            return '';
    }
}

// Characters on their way to the terminal, and the waits for it to catch up.
export function newFlow() {
    return { pending: 0, waiting: [] };
}

export function sent(flow, size) {
    flow.pending += size;
}

// The terminal has drawn size characters; a held-back game goes on once the
// terminal is down to the low mark.
export function shown(flow, size) {
    flow.pending = Math.max(0, flow.pending - size);
    if (flow.pending > lowWater) return;
    const waiting = flow.waiting;
    flow.waiting = [];
    for (const resume of waiting) resume();
}

// Resolves at once while the terminal keeps up, or once it has caught up.
export function caughtUp(flow) {
    if (flow.pending <= highWater) return Promise.resolve();
    return new Promise((resume) => flow.waiting.push(resume));
}

// The last line of a text that ends in line feeds, without its trailing
// blanks: the verdict, at the end of a game's output.
export function lastLineOf(text) {
    const lines = text.split('\n').map((line) => line.trim()).filter((line) => line !== '');
    return lines.at(-1) ?? '';
}

// The terminal's size on the screen. It is as wide as the game's widest
// frame, the title box. The rows that matter most are the last board: from
// the play's messages (two at most) through the score rows, the field and
// the count to the next pitch's prompt, as many rows as the title screen
// with its first prompt.
export const columns = 55;
export const boardRows = 24;
export const smallestLetters = 10;
export const largestLetters = 32;

// The letters, in half pixels, for the room inside the terminal's box: the
// largest at which the columns and the last board fit, and never below the
// smallest letters. cell is the size of one cell with letters of size px.
// A touch screen held upright keeps the letters the width allows, so that
// a soft keyboard coming up does not shrink them: its rows scroll instead.
export function letterSize(room, cell, size, { touch, portrait }) {
    const byWidth = (room.width / (columns * cell.width)) * size;
    const byHeight = (room.height / (boardRows * cell.height)) * size;
    const best = touch && portrait ? byWidth : Math.min(byWidth, byHeight);
    return Math.max(smallestLetters, Math.min(largestLetters, Math.floor(best * 2) / 2));
}

// Whether letters of size px, whose cells came out as cell once drawn
// (a cell is a whole number of device pixels), are one step too large for
// the room: the columns are wider than it, or the last board is taller
// where it has to fit.
export function tooLarge(room, cell, size, { touch, portrait }) {
    if (size <= smallestLetters) return false;
    return cell.width * columns > room.width + 0.5 ||
        (!(touch && portrait) && cell.height * boardRows > room.height + 0.5);
}

// As many rows as fit the room's height, and never fewer than a few.
export function rowsFor(room, cell) {
    return Math.max(4, Math.floor(room.height / cell.height));
}

// The longest game the terminal keeps whole, in pitches. Outs come only
// from strikeouts and fly outs, and a foul with two strikes leaves the
// count as it was, so no half-inning has a longest; but each of the three
// numbers matches the computer's with a chance of about one in five,
// whichever numbers from 0 to 4 the player types, and fewer than one game
// in a billion then runs past this many pitches.
export const longestGame = 533;

// The rows of that game, title to verdict, where each number is typed on a
// line of its own: the title's 19; for each half-inning its header with a
// blank row, and its closing line; for each pitch at most 26 (its prompt,
// three number prompts with their echo, two messages, the board of 20); and
// the verdict.
export const gameRows = 19 + 18 * 3 + longestGame * 26 + 1;
