// One game in the page: a fresh instance of the compiled module, whose reads
// wait for the lines the player types, whose output goes to the terminal at
// the pace the terminal draws it, and which ends once, saying how. It knows
// the terminal and what the page gave it, and nothing else of the page.
import createYagu from './yagu.js';
import { caughtUp, edit, interruptAt, lastLineOf, newFlow, newLine, sent, shown } from './line.mjs';
import { ended, hear, newNarration, waiting } from './narrate.mjs';

export const texts = {
    over: '경기가 끝났습니다.',
    stopped: '게임이 중단되었습니다.',
    interrupted: 'Ctrl+C로 게임을 멈췄습니다.',
    notLoaded: '게임을 불러오지 못했습니다.',
    failed: '게임에 오류가 생겨 멈췄습니다:',
};

const encoder = new TextEncoder();
const failure = (error) => `${texts.failed} ${error?.message ?? error}`;

// The compiled module, fetched and compiled once for every game; a failed
// try is tried again by the next game.
export function compiler() {
    let compiling = null;
    const compile = () => WebAssembly.compileStreaming(fetch('yagu.wasm')).catch(() =>
        // A host that serves .wasm under another type still works.
        fetch('yagu.wasm')
            .then((response) => {
                if (!response.ok) throw new Error(response.statusText);
                return response.arrayBuffer();
            })
            .then((bytes) => WebAssembly.compile(bytes)));
    return () => {
        compiling ??= compile().catch((error) => {
            compiling = null;
            throw error;
        });
        return compiling;
    };
}

// A game, given the terminal it plays in, the module's compilation and the
// page's side of it (view): running() when it goes on with a line,
// settle(state, still) to say what it is doing once the terminal shows all
// it was given, if still() holds then, announce(text) for a screen reader,
// and end(message) once it is over. Its input is what the terminal sends
// and what type(data) adds, until it ends.
export class Game {
    constructor({ terminal, compiled, view }) {
        this.terminal = terminal;
        this.compiled = compiled;
        this.view = view;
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
        this.typing = terminal.onData((data) => this.type(data));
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
            this.finish(failure(error));
        }
    }

    // Writes to the terminal, counting what it has yet to draw.
    write(text) {
        if (text.length === 0) return;
        sent(this.flow, text.length);
        try {
            this.terminal.write(text, () => shown(this.flow, text.length));
        } catch (error) {
            shown(this.flow, text.length);
            this.finish(failure(error));
        }
    }

    show(bytes) {
        // A game that is over shows nothing more.
        if (this.over) return;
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
        this.view.announce(waiting(this.narration));
        return new Promise((resolve) => {
            const reader = { resolve, size };
            this.reader = reader;
            this.view.settle('reading', () => this.reader === reader);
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

    // What was typed, pasted or tapped. An interrupt (Ctrl+C) anywhere in
    // it stops the game at once: what the game has not read yet goes, and
    // the line is edited from the interrupt on, which ends it.
    type(data) {
        if (this.over) return;
        const interrupt = interruptAt(data);
        if (interrupt >= 0) {
            this.typed = [data.slice(interrupt)];
            this.typedAt = 0;
            this.input = [];
        } else {
            this.typed.push(data);
        }
        this.editTyped();
    }

    // Edits what was typed into the line, a line at a time: the next line
    // waits until the game has read the one before, as a terminal's input
    // waits for the program that reads it.
    editTyped() {
        while (this.typed.length > 0 && this.input.length === 0 && !this.over) {
            const data = this.typed[0];
            const { echo, handed, stopped, next } = edit(this.line, data, this.typedAt);
            this.write(echo);
            if (stopped) {
                this.finish(texts.interrupted);
                return;
            }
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
        this.input.push(encoder.encode(text));
        if (this.reader) {
            const { resolve, size } = this.reader;
            this.reader = null;
            this.view.running();
            resolve(this.take(size));
        }
    }

    // Ends the game once: it takes no more input, and the page says why.
    finish(message) {
        if (this.over) return;
        this.over = true;
        this.reader = null;
        this.typed = [];
        this.input = [];
        this.typing.dispose();
        this.view.announce(ended(this.narration));
        this.view.end(message);
    }
}
