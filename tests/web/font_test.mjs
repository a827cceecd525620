// The page's font as make_font.py cuts and checks it: every character of the
// game's texts and of the page in the site's font; a character the font
// lacks fails the check and the cut, each naming it, with no font left
// behind; the same bytes from a cut at any time as from the build's; and a
// build that knows every file the cut reads, so that an incremental build
// cuts the font again whenever a clean one would cut another.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { existsSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const script = path.join(here, '..', '..', 'web', 'make_font.py');
const python = process.env.YAGU_SITE_PYTHON;
const siteFont = path.join(process.env.YAGU_SITE_DIR, 'terminal-font.woff2');
const siteLicence = path.join(process.env.YAGU_SITE_DIR, 'terminal-font-LICENSE.txt');
const sources = process.env.YAGU_FONT_SOURCES.split(path.delimiter);
const original = [process.env.YAGU_FONT_FILE, process.env.YAGU_FONT_COPYRIGHT];
const snowman = path.join(here, 'fixtures', 'snowman_text.h');

const folders = [];
after(() => Promise.all(folders.map((folder) => rm(folder, { recursive: true, force: true }))));
async function scratch() {
    const folder = await mkdtemp(path.join(tmpdir(), 'yagu-font-'));
    folders.push(folder);
    return folder;
}

function run(args, environment = {}) {
    const { status, stdout, stderr } = spawnSync(python, args, {
        encoding: 'utf8', env: { ...process.env, ...environment },
    });
    return { status, stdout, stderr };
}

// What a cut into folder makes: the font, its licence and the depfile.
const outputsIn = (folder) => ['font.woff2', 'LICENSE.txt', 'font.d'].map((name) => path.join(folder, name));

function cut(folder, texts, environment) {
    const outputs = outputsIn(folder);
    return { outputs, ...run([script, 'cut', ...original, ...outputs, ...texts], environment) };
}

test('the site\'s font has every character of the game\'s texts and of the page', () => {
    assert.deepEqual(run([script, 'check', siteFont, ...sources]),
        { status: 0, stdout: `the font has every character of ${sources.length} sources\n`, stderr: '' });
});

test('a character the font lacks fails the check and the cut, each naming it, and the cut leaves no font', async () => {
    assert.deepEqual(run([script, 'check', siteFont, snowman]), {
        status: 1,
        stdout: '',
        stderr: ['U+2603 (☃)', 'U+B208 (눈)', 'U+B78C (람)']
            .map((character) => `the font lacks ${character} of ${snowman}\n`).join(''),
    });
    // The font of the build before goes, as a clean build would have none.
    const folder = await scratch();
    const [font, licence] = outputsIn(folder);
    for (const file of [font, licence]) await writeFile(file, 'a build before');
    const failed = cut(folder, [...sources, snowman]);
    assert.deepEqual({ status: failed.status, stdout: failed.stdout, stderr: failed.stderr },
        { status: 1, stdout: '', stderr: `the font lacks U+2603 (☃) of ${snowman}\n` });
    assert.deepEqual([font, licence].filter(existsSync), []);
});

test('a cut at any time, in any build\'s environment, gives the bytes of the build\'s font', async () => {
    for (const environment of [{ SOURCE_DATE_EPOCH: '0' }, { SOURCE_DATE_EPOCH: '1766102400' }, {}]) {
        const folder = await scratch();
        const { status, stderr, outputs: [font, licence] } = cut(folder, sources, environment);
        assert.equal(status, 0, stderr);
        assert.ok((await readFile(font)).equals(await readFile(siteFont)), JSON.stringify(environment));
        assert.equal(await readFile(licence, 'utf8'), await readFile(siteLicence, 'utf8'));
    }
});

// Python's audit hook sees every file opened; those opened to be read, with
// a module's compiled copy standing for its source, which Python checks it
// against.
const readsOf = `
import os, sys
log = open(sys.argv[1], "w", encoding="utf-8")
script = sys.argv[2]
with open(script, encoding="utf-8") as source:
    code = compile(source.read(), script, "exec")
writes = os.O_WRONLY | os.O_RDWR
def opened(event, args):
    if event != "open" or not isinstance(args[0], str):
        return
    mode, flags = args[1], args[2]
    if (any(c in mode for c in "wax+") if mode else flags & writes):
        return
    log.write(os.path.abspath(args[0]) + "\\n")
sys.addaudithook(opened)
sys.argv = sys.argv[2:]
try:
    exec(code, {"__name__": "__main__", "__file__": script})
finally:
    log.close()
`;

// What Ninja knows the build's font depends on: the inputs of the edge that
// makes it, and those of the depfile the edge names.
async function knownToNinja(build) {
    const rules = (await readFile(path.join(build, 'build.ninja'), 'utf8')).split(/\n(?=\S)/);
    const edge = rules.find((rule) => /^build site\/terminal-font\.woff2[ :]/.test(rule));
    assert.ok(edge, 'no edge makes site/terminal-font.woff2');
    const inputs = edge.split('\n')[0].split(/ CUSTOM_COMMAND /)[1].split(' || ')[0].trim().split(/ +/);
    const depfile = /^ {2}depfile = (.*)$/m.exec(edge)?.[1];
    if (depfile !== undefined && existsSync(depfile)) {
        const rule = (await readFile(depfile, 'utf8')).replace(/\\\n/g, ' ');
        inputs.push(...rule.slice(rule.indexOf(': ') + 2).trim().split(/\s+/));
    }
    return new Set(inputs.map((input) => path.resolve(build, input)));
}

const ninja = existsSync(path.join(process.env.YAGU_BUILD_DIR, 'build.ninja'));

test('Ninja knows every file that the cut reads', { skip: !ninja && 'the build is not Ninja\'s' }, async () => {
    const known = await knownToNinja(process.env.YAGU_BUILD_DIR);
    const folder = await scratch();
    const log = path.join(folder, 'reads');
    const { status, stderr } = run(['-c', readsOf, log, script, 'cut', ...original, ...outputsIn(folder), ...sources]);
    assert.equal(status, 0, stderr);
    const reads = [...new Set((await readFile(log, 'utf8')).trim().split('\n')
        .map((file) => file.replace(/\/__pycache__\/([^/]+?)\.[^/.]+\.pyc$/, '/$1.py')))]
        .filter((file) => statSync(file).isFile());
    assert.ok(reads.some((file) => file.includes('fontTools')), 'the cut reads fontTools');
    assert.deepEqual(reads.filter((file) => !known.has(file)), []);
});
