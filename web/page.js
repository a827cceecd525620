// yagu in a web page: the game, compiled to WebAssembly, plays in a terminal
// that xterm.js draws, with line.mjs as the terminal's line discipline. The
// page sizes the terminal to the screen, hands it what is typed or tapped,
// paces the game's output to what the terminal can draw, and says in its
// status line how a game ended. Every game is a fresh instance of the
// module, so that 새 게임 starts over with a new seed from the clock and no
// reload.
import { Terminal } from './xterm.mjs';
import createYagu from './yagu.js';
import {
    boardRows, caughtUp, columns, edit, gameRows, keyDown, keyUp, lastLineOf, letterSize, newFlow, newKeys,
    newLine, rowsFor, sent, shown, softInput, softKeyCode, tooLarge, widthOf,
} from './line.mjs';
import { ended, hear, newNarration, recap, waiting } from './narrate.mjs';

const fontFamily = '"Yagu Terminal", "D2Coding", "NanumGothicCoding", "Noto Sans Mono CJK KR", monospace';

const texts = {
    promptLabel: '게임 입력',
    over: '경기가 끝났습니다.',
    stopped: '게임이 중단되었습니다.',
    interrupted: 'Ctrl+C로 게임을 멈췄습니다.',
    notLoaded: '게임을 불러오지 못했습니다.',
    failed: '게임에 오류가 생겨 멈췄습니다:',
};

const page = document.querySelector('main');
const holder = document.getElementById('terminal');
const status = document.getElementById('status');
const newGameButton = document.getElementById('new-game');
const keyButtons = document.querySelectorAll('#keys button');
const screenReaderBox = document.getElementById('screen-reader');
const announcements = document.getElementById('announcements');
const touchScreen = window.matchMedia('(pointer: coarse)');
const portrait = window.matchMedia('(orientation: portrait)');
const encoder = new TextEncoder();

const consoleWidths = {
    version: 'cp949',
    wcwidth: widthOf,
    // xterm.js keeps a character's width in bits 1 and 2; none joins another.
    charProperties: (code) => widthOf(code) << 1,
};

Terminal.strings.promptLabel = texts.promptLabel;

// The page's own font is in the site; the terminal measures its letters
// when it opens, so it opens once the font is there (or failed to come).
try {
    await document.fonts.load(`16px ${fontFamily}`, '야구');
} catch {
    // The fonts after it in the list will do.
}

const terminal = new Terminal({
    cols: columns,
    rows: boardRows,
    // The whole of the longest game stays, back to its title.
    scrollback: gameRows,
    convertEol: true,
    cursorBlink: true,
    fontFamily,
    fontSize: 14,
    lineHeight: 1.1,
    // The widths above are set through xterm.js's Unicode API, still marked
    // as proposed.
    allowProposedApi: true,
});
terminal.unicode.register(consoleWidths);
terminal.unicode.activeVersion = consoleWidths.version;
terminal.open(holder);
// A soft keyboard offers digits and a key that sends the line; a Korean
// input method still composes, as inputmode only picks the keyboard shown.
terminal.textarea.setAttribute('inputmode', 'numeric');
terminal.textarea.setAttribute('enterkeyhint', 'send');

// A soft keyboard's text goes to the game as it reaches the text area.
// xterm.js would compare the text area a moment after the key instead, and
// lose text that comes later than that, as it does on a busy phone; it
// still composes what an input method composes.
function takeSoftKeys(area) {
    const keys = newKeys();
    let compositions = 0;
    terminal.attachCustomKeyEventHandler((event) =>
        event.type !== 'keydown' || event.keyCode !== softKeyCode);
    area.addEventListener('keydown', (event) => keyDown(keys, event.keyCode), true);
    area.addEventListener('keyup', () => keyUp(keys), true);
    area.addEventListener('compositionstart', () => {
        compositions += 1;
        keys.composing = true;
    });
    area.addEventListener('compositionend', () => {
        // xterm.js sends the composed text from the text area a moment
        // later, with whatever came after it; until then it is xterm.js's.
        const composition = compositions;
        setTimeout(() => {
            if (composition === compositions) keys.composing = false;
        }, 0);
    });
    area.addEventListener('input', (event) => {
        const text = softInput(keys, event, terminal.options.screenReaderMode);
        // Typed as the terminal's own input: it goes to the game, and the
        // terminal scrolls back down to the prompt.
        if (text !== '') terminal.input(text, true);
    });
}

// The size of one cell at the terminal's present letter size.
function cellSize() {
    const screen = holder.querySelector('.xterm-screen').getBoundingClientRect();
    return { width: screen.width / terminal.cols, height: screen.height / terminal.rows };
}

// The room inside the terminal's box.
function room() {
    const style = getComputedStyle(holder);
    return {
        width: holder.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
        height: holder.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom),
    };
}

// The letters as large as the room allows (letterSize), and as many rows
// as fit under them. Cells round to device pixels: a step down while they
// came out too large.
function fit() {
    document.documentElement.style.setProperty('--visible-height',
        `${window.visualViewport?.height ?? window.innerHeight}px`);
    const space = room();
    const screen = { touch: touchScreen.matches, portrait: portrait.matches };
    const size = terminal.options.fontSize;
    const cell = cellSize();
    // A page not laid out yet, or hidden, has no room to measure.
    const measured = (value) => Number.isFinite(value) && value > 0;
    if (![space.width, space.height, cell.width, cell.height].every(measured)) return;
    const best = letterSize(space, cell, size, screen);
    if (best !== size) terminal.options.fontSize = best;
    while (tooLarge(space, cellSize(), terminal.options.fontSize, screen)) terminal.options.fontSize -= 0.5;
    const rows = rowsFor(space, cellSize());
    if (rows !== terminal.rows || columns !== terminal.cols) terminal.resize(columns, rows);
}

// What a screen reader hears, in screen-reader mode: a sentence for each
// pitch and the game's own words, in a log of its own, while the terminal's
// rows stay there to be read one by one. The terminal would read out its
// output as it comes, pictures and all; it is kept quiet.
const keptAnnouncements = 5;

function announce(text) {
    if (text === '' || !terminal.options.screenReaderMode) return;
    const said = document.createElement('p');
    said.textContent = text;
    announcements.append(said);
    while (announcements.childElementCount > keptAnnouncements) announcements.firstElementChild.remove();
}

function readToScreenReader(on) {
    terminal.options.screenReaderMode = on;
    const terminalsOwn = holder.querySelector('.xterm-accessibility .live-region');
    terminalsOwn?.setAttribute('aria-live', 'off');
    terminalsOwn?.setAttribute('aria-hidden', 'true');
}

// Reverse wraparound: Backspace goes back over a line the echo wrapped.
const terminalModes = '\x1b[?45h';

// The compiled module, fetched and compiled once for every game.
function compile() {
    return WebAssembly.compileStreaming(fetch('yagu.wasm')).catch(() =>
        // A host that serves .wasm under another type still works.
        fetch('yagu.wasm')
            .then((response) => {
                if (!response.ok) throw new Error(response.statusText);
                return response.arrayBuffer();
            })
            .then((bytes) => WebAssembly.compile(bytes)));
}

// The page's one game.
let game = null;

// The page's data-state says what the game is doing: loading, running,
// reading (waiting for a line, all its output on the screen) or over;
// data-reads counts the waits for a line. It is set once the terminal shows
// all it was given, if the game is still the one that asked.
function settle(state, still) {
    const mark = () => {
        if (!still()) return;
        page.dataset.state = state;
        if (state === 'reading') page.dataset.reads = String(Number(page.dataset.reads) + 1);
    };
    try {
        terminal.write('', mark);
    } catch {
        // A terminal that takes nothing more still lets the page settle.
        mark();
    }
}

class Game {
    constructor(compiled) {
        this.compiled = compiled;  // the module's compilation, shared by every game
        this.line = newLine();     // the line being typed
        this.typed = [];           // what was typed and not edited into a line yet
        this.typedAt = 0;          // where the editing stands in typed[0]
        this.input = [];           // lines handed over and not read yet
        this.reader = null;        // the game's read that waits for a line
        this.flow = newFlow();
        this.ending = '';          // the end of the game's output so far
        this.decoder = new TextDecoder();
        this.narration = newNarration();
        this.over = false;
    }

    async run() {
        let module;
        try {
            module = await createYagu({
                readInput: (size) => this.readInput(size),
                writeOutput: (bytes) => this.show(bytes),
                writeError: (bytes) => this.show(bytes),
                instantiateWasm: (imports, receive) => {
                    this.compiled()
                        .then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) =>
                            receive(instance, wasm)))
                        .catch(() => this.finish(texts.notLoaded));
                    return {};
                },
            });
        } catch {
            this.finish(texts.notLoaded);
            return;
        }
        if (this.over) return;
        try {
            const exitStatus = await module.ccall('main', 'number', [], [], { async: true });
            this.finish(exitStatus === 0 ? `${texts.over} ${lastLineOf(this.ending)}` : texts.stopped);
        } catch (error) {
            this.finish(`${texts.failed} ${error?.message ?? error}`);
        }
    }

    // Writes to the terminal, counting what it has yet to draw.
    write(text) {
        if (text.length === 0) return;
        sent(this.flow, text.length);
        try {
            terminal.write(text, () => shown(this.flow, text.length));
        } catch (error) {
            shown(this.flow, text.length);
            this.finish(`${texts.failed} ${error?.message ?? error}`);
        }
    }

    show(bytes) {
        // A stopped game shows nothing more.
        if (this.over || game !== this) return;
        const text = this.decoder.decode(bytes, { stream: true });
        this.ending = (this.ending + text).slice(-160);
        hear(this.narration, text);
        this.write(bytes);
    }

    // The game's read: what the player has handed over, or a wait for it,
    // once the terminal has caught up with the game's output.
    async readInput(size) {
        await caughtUp(this.flow);
        if (this.over) return new Promise(() => {});
        this.editTyped();
        if (this.input.length > 0) return this.take(size);
        announce(waiting(this.narration));
        return new Promise((resolve) => {
            const reader = { resolve, size };
            this.reader = reader;
            settle('reading', () => game === this && this.reader === reader);
        });
    }

    take(size) {
        const first = this.input[0];
        if (first.length <= size) {
            this.input.shift();
            return first;
        }
        this.input[0] = first.subarray(size);
        return first.subarray(0, size);
    }

    // What was typed, pasted or tapped. Ctrl+C anywhere in it stops the game
    // at once, and whatever the game has not read yet goes with it.
    type(data) {
        if (this.over) return;
        if (data.includes('\x03')) {
            this.interrupt();
            return;
        }
        this.typed.push(data);
        this.editTyped();
    }

    // Edits what was typed into the line, a line at a time: the next line
    // waits until the game has read the one before, as a terminal's input
    // waits for the program that reads it.
    editTyped() {
        while (this.typed.length > 0 && this.input.length === 0 && !this.over) {
            const data = this.typed[0];
            const { echo, handed, next } = edit(this.line, data, this.typedAt);
            this.write(echo);
            if (next >= data.length) {
                this.typed.shift();
                this.typedAt = 0;
            } else {
                this.typedAt = next;
            }
            if (handed !== null) this.hand(handed);
        }
    }

    hand(text) {
        // The player has begun: a short screen gives the help's room to the
        // terminal.
        page.dataset.played = '';
        this.input.push(encoder.encode(text));
        if (this.reader) {
            const { resolve, size } = this.reader;
            this.reader = null;
            page.dataset.state = 'running';
            resolve(this.take(size));
        }
    }

    interrupt() {
        this.typed = [];
        this.input = [];
        const { echo } = edit(this.line, '\x03');
        this.write(echo);
        this.finish(texts.interrupted);
    }

    finish(message) {
        if (this.over) return;
        this.over = true;
        this.reader = null;
        this.typed = [];
        this.input = [];
        announce(ended(this.narration));
        status.textContent = message;
        for (const button of keyButtons) button.disabled = true;
        page.dataset.over = '';
        newGameButton.hidden = false;
        newGameButton.focus();
        newGameButton.scrollIntoView({ block: 'nearest' });
        settle('over', () => game === this);
    }
}

function newGame() {
    const compiled = game?.compiled ?? (() => {
        let compiling = null;
        return () => {
            compiling ??= compile().catch((error) => {
                // The next game tries again.
                compiling = null;
                throw error;
            });
            return compiling;
        };
    })();
    terminal.reset();
    terminal.write(terminalModes);
    status.textContent = '';
    newGameButton.hidden = true;
    delete page.dataset.over;
    for (const button of keyButtons) button.disabled = false;
    page.dataset.state = 'loading';
    game = new Game(compiled);
    terminal.focus();
    game.run();
}

terminal.onData((data) => game?.type(data));
takeSoftKeys(terminal.textarea);
for (const button of keyButtons) {
    // A tap answers the prompt and leaves the focus where it was: with the
    // terminal, for a keyboard to go on typing, and a touch screen's keyboard
    // does not pop up.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => game?.type(button.dataset.key));
}
newGameButton.addEventListener('click', newGame);
// A browser may keep the box ticked from the last visit.
readToScreenReader(screenReaderBox.checked);
screenReaderBox.addEventListener('change', () => {
    readToScreenReader(screenReaderBox.checked);
    // Where the game stands, for whoever just began to listen.
    if (game) announce(recap(game.narration));
});
const refit = () => {
    fit();
    // The scroll bar learns the new size when the terminal scrolls.
    terminal.scrollLines(-1);
    terminal.scrollToBottom();
};
window.addEventListener('resize', refit);
window.visualViewport?.addEventListener('resize', refit);
touchScreen.addEventListener('change', refit);
portrait.addEventListener('change', refit);
// The terminal's box changes with what is around it, too: the help that
// goes once the player has begun.
new ResizeObserver(refit).observe(holder);

// For whoever looks at the page from outside it, as its tests do.
window.yagu = { terminal };

fit();
newGame();

// A second visit plays from the files kept by the worker, with no network.
navigator.serviceWorker?.register('worker.js').catch(() => {
    // Without the worker the page still plays while online.
});
