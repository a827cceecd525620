// yagu in a web page: the game, compiled to WebAssembly, plays in a terminal
// that xterm.js draws. The page does what a terminal's line discipline does
// for the console game: it echoes what is typed, lets Backspace take it back,
// hands each line to the game on Enter, ends the input on Ctrl+D and stops
// the game on Ctrl+C. Every game is a fresh instance of the module, so that
// 새 게임 starts over with a new seed from the clock and no reload.
import { Terminal } from './xterm.mjs';
import createYagu from './yagu.js';

const columns = 64;
const rows = 24;
// A whole game of a few hundred pitches stays readable back to its title.
const scrollback = 5000;
// As a terminal's line discipline, a line holds at most this many bytes
// with its line feed: the most the game reads at once.
const longestLine = 4096;

const page = document.querySelector('main');
const holder = document.getElementById('terminal');
const status = document.getElementById('status');
const newGameButton = document.getElementById('new-game');
const keyButtons = document.querySelectorAll('#keys button');
const screenReaderBox = document.getElementById('screen-reader');
const encoder = new TextEncoder();

// How many columns a character takes, as in the game's own console, whose
// code page 949 gives every Hangul syllable and every arrow of the field
// picture two: ASCII takes one, every other character two, and control
// characters none.
function widthOf(character) {
    const code = character.codePointAt(0);
    if (code < 0x20 || (code >= 0x7f && code < 0xa0)) return 0;
    return code < 0x7f ? 1 : 2;
}

const consoleWidths = {
    version: 'cp949',
    wcwidth: (code) => widthOf(String.fromCodePoint(code)),
    // xterm.js keeps a character's width in bits 1 and 2; none joins another.
    charProperties: (code) => widthOf(String.fromCodePoint(code)) << 1,
};

// The terminal's size stays put; its letters grow or shrink with the window.
function fittingFontSize() {
    const width = holder.clientWidth || 640;
    return Math.max(8, Math.min(16, Math.floor(width / (columns * 0.62))));
}

Terminal.strings.promptLabel = '게임 입력';
Terminal.strings.tooMuchOutput = '출력이 너무 많아 읽어 줄 수 없습니다. 줄을 하나씩 옮겨 가며 읽어 주세요.';

const terminal = new Terminal({
    cols: columns,
    rows,
    scrollback,
    convertEol: true,
    cursorBlink: true,
    fontFamily: '"D2Coding", "NanumGothicCoding", "Noto Sans Mono CJK KR", monospace',
    fontSize: fittingFontSize(),
    // The widths below are set through xterm.js's Unicode API, still marked
    // as proposed.
    allowProposedApi: true,
});
terminal.unicode.register(consoleWidths);
terminal.unicode.activeVersion = consoleWidths.version;
terminal.open(holder);

// Reverse wraparound: Backspace goes back over a line the echo wrapped.
const terminalModes = '\x1b[?45h';

// The compiled module, fetched and compiled once for every game.
let compiled = null;
function compiledGame() {
    if (!compiled) {
        compiled = WebAssembly.compileStreaming(fetch('yagu.wasm'))
            .catch(() =>
                // A host that serves .wasm under another type still works.
                fetch('yagu.wasm')
                    .then((response) => response.arrayBuffer())
                    .then((bytes) => WebAssembly.compile(bytes)))
            .catch((error) => {
                // The next game tries again.
                compiled = null;
                throw error;
            });
    }
    return compiled;
}

let game = null;
// How often a game has waited for a line: the page's data-reads.
let reads = 0;

// The page's data-state says what the game is doing: loading, running,
// reading (waiting for a line, all its output on the screen) or over. It is
// set once the terminal shows all it was given, if the game is still the one
// that asked.
function settle(state, still) {
    terminal.write('', () => {
        if (!still()) return;
        page.dataset.state = state;
        if (state === 'reading') page.dataset.reads = String(++reads);
    });
}

class Game {
    constructor() {
        this.line = [];     // the characters of the line being typed
        this.lineBytes = 0;
        this.input = [];    // lines handed over and not read yet
        this.reader = null; // the game's read that waits for a line
        this.over = false;
    }

    async run() {
        try {
            const module = await createYagu({
                readInput: (size) => this.readInput(size),
                writeOutput: (bytes) => this.show(bytes),
                writeError: (bytes) => this.show(bytes),
                instantiateWasm: (imports, receive) => {
                    compiledGame()
                        .then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) =>
                            receive(instance, wasm)))
                        .catch(() => this.finish('게임을 불러오지 못했습니다.'));
                    return {};
                },
            });
            if (this.over) return;
            const exitStatus = await module.ccall('main', 'number', [], [], { async: true });
            this.finish(exitStatus === 0 ? '경기가 끝났습니다.' : '게임이 중단되었습니다.');
        } catch {
            this.finish('게임을 불러오지 못했습니다.');
        }
    }

    show(bytes) {
        if (game === this) terminal.write(bytes);
    }

    // The game's read: what the player has handed over, or a wait for it.
    readInput(size) {
        if (this.input.length > 0) return Promise.resolve(this.take(size));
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

    // A line as it is, empty for the end of the input.
    hand(text) {
        this.input.push(encoder.encode(text));
        this.line = [];
        this.lineBytes = 0;
        if (this.reader) {
            const { resolve, size } = this.reader;
            this.reader = null;
            page.dataset.state = 'running';
            resolve(this.take(size));
        }
    }

    type(data) {
        if (this.over) return;
        // Arrows, function keys and the like: nothing the game reads.
        if (data.startsWith('\x1b')) return;
        for (const character of data) {
            switch (character) {
                case '\r':
                case '\n':
                    terminal.write('\r\n');
                    this.hand(this.line.join('') + '\n');
                    break;
                case '\x7f':
                case '\b':
                    this.erase();
                    break;
                case '\x04':
                    // On an empty line the read gets nothing: the input ends.
                    this.hand(this.line.join(''));
                    break;
                case '\x03':
                    terminal.write('^C\r\n');
                    this.finish('Ctrl+C로 게임을 멈췄습니다.');
                    return;
                default:
                    this.add(character);
            }
        }
    }

    add(character) {
        // A tab is a blank to the game; here it takes one column.
        const shown = character === '\t' ? ' ' : character;
        if (widthOf(shown) === 0) return;
        const size = encoder.encode(character).length;
        if (this.lineBytes + size >= longestLine) return;
        this.line.push(character);
        this.lineBytes += size;
        terminal.write(shown);
    }

    erase() {
        const character = this.line.pop();
        if (character === undefined) return;
        this.lineBytes -= encoder.encode(character).length;
        const width = character === '\t' ? 1 : widthOf(character);
        // Back over its columns, then blank them (ECH): unlike erasing to the
        // end of the line, that leaves a wrapped line wrapped.
        terminal.write(`${'\b'.repeat(width)}\x1b[${width}X`);
    }

    finish(message) {
        if (this.over) return;
        this.over = true;
        this.reader = null;
        status.textContent = message;
        for (const button of keyButtons) button.disabled = true;
        newGameButton.hidden = false;
        newGameButton.focus();
        settle('over', () => game === this);
    }
}

function newGame() {
    terminal.reset();
    terminal.write(terminalModes);
    status.textContent = '';
    newGameButton.hidden = true;
    for (const button of keyButtons) button.disabled = false;
    page.dataset.state = 'loading';
    game = new Game();
    terminal.focus();
    game.run();
}

terminal.onData((data) => game?.type(data));
for (const button of keyButtons) {
    // A tap types into the terminal's line and leaves the focus where it was,
    // so that a touch screen's keyboard does not pop up.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => game?.type(button.dataset.key));
}
newGameButton.addEventListener('click', newGame);
screenReaderBox.addEventListener('change', () => {
    terminal.options.screenReaderMode = screenReaderBox.checked;
});
window.addEventListener('resize', () => {
    const fontSize = fittingFontSize();
    if (fontSize === terminal.options.fontSize) return;
    terminal.options.fontSize = fontSize;
    // The scroll bar learns the new size when the terminal scrolls.
    terminal.scrollLines(-1);
    terminal.scrollToBottom();
});

// For whoever looks at the page from outside it, as its tests do.
window.yagu = { terminal };

newGame();
