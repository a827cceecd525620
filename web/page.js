// yagu in a web page: the game (game.mjs), compiled to WebAssembly, plays in
// a terminal that xterm.js draws, with line.mjs as the terminal's line
// discipline and narrate.mjs telling a screen reader what happens. The page
// sizes the terminal to the screen, gives the game what is typed or tapped,
// and says in its status line how a game ended. Every game is a fresh
// instance of the module, so that 새 게임 starts over with a new seed from
// the clock and no reload.
import { Terminal } from './xterm.mjs';
import {
    boardRows, columns, gameRows, keyDown, keyUp, letterSize, newKeys, rowsFor, softInput, softKeyCode,
    tooLarge, widthOf,
} from './line.mjs';
import { Game, compiler, texts as gameTexts } from './game.mjs';
import { recap } from './narrate.mjs';

const page = document.querySelector('main');
// Every module the page needs has loaded and run: start.js leaves the page
// to this one.
page.dataset.begun = '';
page.dispatchEvent(new Event('begun'));

const texts = {
    ...gameTexts,
    promptLabel: '게임 입력',
    styleBlocked: '웹 서버가 페이지의 스타일을 쓸 수 없게 해 게임을 할 수 없습니다.',
};

const fontFamily = '"Yagu Terminal", "D2Coding", "NanumGothicCoding", "Noto Sans Mono CJK KR", monospace';
const holder = document.getElementById('terminal');
const status = document.getElementById('status');
const newGameButton = document.getElementById('new-game');
const keyButtons = document.querySelectorAll('#keys button');
const screenReaderBox = document.getElementById('screen-reader');
const announcements = document.getElementById('announcements');
const touchScreen = window.matchMedia('(pointer: coarse)');
const portrait = window.matchMedia('(orientation: portrait)');

// The page's end when it cannot play at all: it says why, and takes no keys.
function halt(message) {
    status.textContent = message;
    for (const button of keyButtons) button.disabled = true;
    newGameButton.hidden = true;
    page.dataset.state = 'over';
}

const consoleWidths = {
    version: 'cp949',
    wcwidth: widthOf,
    // xterm.js keeps a character's width in bits 1 and 2; none joins another.
    charProperties: (code) => widthOf(code) << 1,
};

// The terminal, once the page's own font is there (or failed to come): it
// measures its letters when it opens.
async function openTerminal() {
    try {
        await document.fonts.load(`16px ${fontFamily}`, '야구');
    } catch {
        // The fonts after it in the list will do.
    }
    Terminal.strings.promptLabel = texts.promptLabel;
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
        // The widths above are set through xterm.js's Unicode API, still
        // marked as proposed.
        allowProposedApi: true,
    });
    terminal.unicode.register(consoleWidths);
    terminal.unicode.activeVersion = consoleWidths.version;
    terminal.open(holder);
    // A soft keyboard offers digits and a key that sends the line; a Korean
    // input method still composes, as inputmode only picks the keyboard shown.
    terminal.textarea.setAttribute('inputmode', 'numeric');
    terminal.textarea.setAttribute('enterkeyhint', 'send');
    return terminal;
}

// A soft keyboard's text goes to the game as it reaches the text area.
// xterm.js would compare the text area a moment after the key instead, and
// lose text that comes later than that, as it does on a busy phone; it
// still composes what an input method composes.
function takeSoftKeys(terminal) {
    const area = terminal.textarea;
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
function cellSize(terminal) {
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
function fit(terminal) {
    document.documentElement.style.setProperty('--visible-height',
        `${window.visualViewport?.height ?? window.innerHeight}px`);
    const space = room();
    const screen = { touch: touchScreen.matches, portrait: portrait.matches };
    const size = terminal.options.fontSize;
    const cell = cellSize(terminal);
    // A page not laid out yet, or hidden, has no room to measure.
    const measured = (value) => Number.isFinite(value) && value > 0;
    if (![space.width, space.height, cell.width, cell.height].every(measured)) return;
    const best = letterSize(space, cell, size, screen);
    if (best !== size) terminal.options.fontSize = best;
    while (tooLarge(space, cellSize(terminal), terminal.options.fontSize, screen)) {
        terminal.options.fontSize -= 0.5;
    }
    const rows = rowsFor(space, cellSize(terminal));
    if (rows !== terminal.rows || columns !== terminal.cols) terminal.resize(columns, rows);
}

// What a screen reader hears, in screen-reader mode: a sentence for each
// pitch and the game's own words, in a log of its own, while the terminal's
// rows stay there to be read one by one. The terminal would read out its
// output as it comes, pictures and all; it is kept quiet.
const keptAnnouncements = 5;

function announce(terminal, text) {
    if (text === '' || !terminal.options.screenReaderMode) return;
    const said = document.createElement('p');
    said.textContent = text;
    announcements.append(said);
    while (announcements.childElementCount > keptAnnouncements) announcements.firstElementChild.remove();
}

function readToScreenReader(terminal, on) {
    terminal.options.screenReaderMode = on;
    const terminalsOwn = holder.querySelector('.xterm-accessibility .live-region');
    terminalsOwn?.setAttribute('aria-live', 'off');
    terminalsOwn?.setAttribute('aria-hidden', 'true');
}

// The page's data-state says what the game is doing: loading, running,
// reading (waiting for a line, all its output on the screen) or over;
// data-reads counts the waits for a line. It is set once the terminal shows
// all it was given, if still() holds then.
function settle(terminal, state, still) {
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

// Reverse wraparound: Backspace goes back over a line the echo wrapped.
const terminalModes = '\x1b[?45h';

// The page over its terminal: one game at a time, each started by 새 게임.
function play(terminal) {
    const compiled = compiler();
    let game = null;
    let keyHeld = false;
    holder.addEventListener('keydown', () => {
        keyHeld = true;
    }, true);
    document.addEventListener('keyup', () => {
        keyHeld = false;
    }, true);

    // What the page does for a game while isCurrent() holds.
    const viewFor = (isCurrent) => ({
        running: () => {
            // The player has begun: a short screen gives the help's room to
            // the terminal.
            page.dataset.played = '';
            page.dataset.state = 'running';
        },
        settle: (state, still) => settle(terminal, state, () => isCurrent() && still()),
        announce: (text) => announce(terminal, text),
        end: (message) => {
            status.textContent = message;
            for (const button of keyButtons) button.disabled = true;
            page.dataset.over = '';
            newGameButton.hidden = false;
            // The Enter that ended the game would press 새 게임 as well: the
            // button takes the focus once that key is up.
            const focus = () => {
                newGameButton.focus();
                newGameButton.scrollIntoView({ block: 'nearest' });
            };
            if (keyHeld) document.addEventListener('keyup', focus, { once: true });
            else focus();
            settle(terminal, 'over', isCurrent);
        },
    });

    function newGame() {
        terminal.reset();
        terminal.write(terminalModes);
        status.textContent = '';
        newGameButton.hidden = true;
        delete page.dataset.over;
        for (const button of keyButtons) button.disabled = false;
        page.dataset.state = 'loading';
        const current = new Game({ terminal, compiled, view: viewFor(() => game === current) });
        game = current;
        terminal.focus();
        current.run();
    }

    takeSoftKeys(terminal);
    for (const button of keyButtons) {
        // A tap answers the prompt and leaves the focus where it was: with
        // the terminal, for a keyboard to go on typing, and a touch screen's
        // keyboard does not pop up.
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => game?.type(button.dataset.key));
    }
    newGameButton.addEventListener('click', newGame);
    // A browser may keep the box ticked from the last visit.
    readToScreenReader(terminal, screenReaderBox.checked);
    screenReaderBox.addEventListener('change', () => {
        readToScreenReader(terminal, screenReaderBox.checked);
        // Where the game stands, for whoever just began to listen.
        if (game) announce(terminal, recap(game.narration));
    });
    const refit = () => {
        fit(terminal);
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

    fit(terminal);
    newGame();
    return {
        // The page cannot play on: the game ends, and no new one starts.
        halt: (message) => {
            game?.finish(message);
            halt(message);
        },
    };
}

// A policy that keeps the terminal from its styles leaves it unreadable.
let playing = null;
let blocked = '';
document.addEventListener('securitypolicyviolation', (event) => {
    if (!event.effectiveDirective.startsWith('style-src') || blocked) return;
    blocked = texts.styleBlocked;
    if (playing) playing.halt(blocked);
    else halt(blocked);
});

try {
    const terminal = await openTerminal();
    // The tests read the terminal's whole buffer, which no element of the
    // page holds (the rows show only what is in view).
    window.yagu = { terminal };
    playing = play(terminal);
    if (blocked) playing.halt(blocked);
} catch (error) {
    halt(`${texts.failed} ${error?.message ?? error}`);
}

// A second visit plays from the files kept by the worker, with no network.
navigator.serviceWorker?.register('worker.js').catch(() => {
    // Without the worker the page still plays while online.
});
