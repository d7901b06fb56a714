// The browser build's checks: serves build-web on a free loopback port and drives headless Chromium
// over the page, in play and in its test mode, and compares the test mode with the desktop `sim`.
// Usage: node web/tests/run.js BUILD_WEB_DIR DESKTOP_EXECUTABLE
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const path = require("path");
const {Browser} = require("./browser");
const {serve} = require("./server");
const png = require("./png");
const {differences, kPlaySnapshot, closeHelp} = require("./snapshots");

const kScripts = path.join(__dirname, "scripts");
const kWidth = 1280;
const kHeight = 720;
const kLoadMs = 30000;
const kFrameMs = 1000 / 60;
const kSeed = 1;

// The parity runs: ten seconds on a level of each theme; the first starts at level select and picks.
const kPickAndCut = "parity-desert.txt";
const kParity = [
  {level: 0, script: kPickAndCut, scene: "MainGameDessert"},
  {level: 2, script: "parity-winter.txt", scene: "MainGameWinter"},
  {level: 3, script: "parity-meadow.txt", scene: "MainGame"},
];
const kParityFrames = 600;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The canvas's box in the page, in CSS pixels.
async function canvasBox(page) {
  return page.evaluate(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
    return {x: Math.round(r.x), y: Math.round(r.y), width: Math.floor(r.width),
            height: Math.floor(r.height)}; })()`);
}

function glErrors(page) {
  return page.log.filter((line) => /GL_INVALID|GL ERROR|WebGL:/.test(line));
}

// A picture of the canvas with fewer colours than this is blank or a single flat fill.
const kFewestColours = 64;

// The sound icon's centre on level select, in interface units of a 1280 x 720 screen.
const kSoundIcon = 55;
const kSoundOff = `(() => { try { return /"SoundOn": 0/.test(FS.readFile("/data/prefs.json",
  {encoding: "utf8"})); } catch (e) { return false; } })()`;
const kNoteShown = `(() => { const note = document.getElementById("note");
  return note && !note.hidden ? note.textContent : ""; })()`;

// Opens the page in play mode and waits for its first frame and the grid's fade-in.
async function openPlay(page, context, search) {
  await page.goto(`${context.origin}/index.html${search}`);
  await page.waitFor("window.velnaFirstFrameMs", kLoadMs, "the first frame");
  await new Promise((resolve) => setTimeout(resolve, 500));
}

async function checkCanvasDrawn(page) {
  const errors = glErrors(page);
  check(errors.length === 0, `the page reported GL errors:\n${errors.slice(0, 3).join("\n")}`);
  const box = await canvasBox(page);
  check(box.width > 100 && box.height > 100, `the canvas is ${box.width} x ${box.height}`);
  const image = png.decode(await page.screenshot());
  const colours = png.distinctColours(image, box);
  check(colours >= kFewestColours, `the canvas shows ${colours} colours: blank`);
}

// One test-mode run; the last snapshot, parsed.
async function testMode(context, query) {
  const page = await context.browser.newPage(kWidth, kHeight);
  try {
    const search = new URLSearchParams({seed: kSeed, ...query}).toString();
    await page.goto(`${context.origin}/index.html?${search}`);
    const frames = Number(query.frames);
    const title = await page.waitForTitle(["done", "error"], kLoadMs + frames * kFrameMs * 4);
    const text = await page.evaluate(`document.getElementById("snapshot").textContent`);
    check(title === "done", `the test mode (${search}) ended in "${title}": ${text}`);
    await checkCanvasDrawn(page);
    return JSON.parse(text);
  } finally {
    await context.browser.closePage(page);
  }
}

// A test-mode run that must not start; what the page says instead.
async function testModeRefused(context, query) {
  const page = await context.browser.newPage(kWidth, kHeight);
  try {
    const search = new URLSearchParams({seed: kSeed, ...query}).toString();
    await page.goto(`${context.origin}/index.html?${search}`);
    const title = await page.waitForTitle(["done", "error"], kLoadMs);
    const text = await page.evaluate(`document.getElementById("snapshot").textContent`);
    check(title === "error", `the test mode (${search.slice(0, 80)}) ended in "${title}": ${text}`);
    return text;
  } finally {
    await context.browser.closePage(page);
  }
}

function desktopSim(context, level, script, frames) {
  const args = ["sim", "--seed", String(kSeed), "--frames", String(frames), "--grid",
                "--script", path.join(kScripts, script), ...(level ? ["--level", String(level)] : [])];
  const run = childProcess.spawnSync(context.desktop, args, {encoding: "utf8", maxBuffer: 64 << 20});
  check(run.status === 0, `${context.desktop} ${args.join(" ")} exited ${run.status}: ${run.stderr}`);
  const lines = run.stdout.trim().split("\n");
  return JSON.parse(lines[lines.length - 1]);
}

const kChecks = [
  // Multisampled, the frame resolves into the canvas's own colour format.
  ...["off", "on"].map((antialias) => [
    `the page plays: level select drawn on the canvas, no GL errors (antialias ${antialias})`,
    async (context) => {
      const page = await context.browser.newPage(kWidth, kHeight);
      try {
        await openPlay(page, context, `?antialias=${antialias}`);
        await checkCanvasDrawn(page);
      } finally {
        await context.browser.closePage(page);
      }
    }]),
  ["progress survives a reload: the sound switched off on level select stays off", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await openPlay(page, context, "");
      const box = await canvasBox(page);
      const scale = Math.min(box.width / kWidth, box.height / kHeight);  // the interface fits the canvas
      await page.click(box.x + kSoundIcon * scale, box.y + kSoundIcon * scale);
      await page.waitFor(`${kSoundOff} && !Module.velnaSyncing`, kLoadMs, "the sound pref kept");
      await openPlay(page, context, "");
      check(await page.evaluate(kSoundOff), "the reloaded page forgot that the sound was off");
      check(!(await page.evaluate(kNoteShown)), "the page said it keeps nothing, with storage there");
    } finally {
      await context.browser.closePage(page);
    }
  }],
  ...[["a finger", true], ["the mouse", false]].map(([what, finger]) => [
    `a swipe up with ${what} steers the cutter out over the board`,
    async (context) => {
      const page = await context.browser.newPage(kWidth, kHeight);
      try {
        await openPlay(page, context, "?level=1");
        await closeHelp(page, kLoadMs);
        await page.waitFor(`${kPlaySnapshot}.player.state === "cmIdle"`, kLoadMs, "the cutter to be born");
        const box = await canvasBox(page);
        await page.swipe({x: box.x + box.width / 2, y: box.y + box.height * 0.7}, {x: 0, y: -150}, finger);
        await page.waitFor(`${kPlaySnapshot}.player.trail.length > 3`, kLoadMs, "a trail behind the cutter");
        const player = (await page.evaluate(kPlaySnapshot)).player;
        check(player.state === "cmMoveUp", `the cutter is ${player.state} after a swipe up`);
      } finally {
        await context.browser.closePage(page);
      }
    }]),
  ["the developer overlay: hidden on the page, shown from the start with ?debug=1", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      for (const [search, shown] of [["?level=1", false], ["?level=1&debug=1", true]]) {
        await openPlay(page, context, search);
        await page.waitFor(`${kPlaySnapshot}.developerOverlay.lines.length > 0`, kLoadMs, "the status line");
        const overlay = (await page.evaluate(kPlaySnapshot)).developerOverlay;
        check(overlay.shown === shown, `with "${search}" the overlay is ${overlay.shown ? "shown" : "hidden"}`);
      }
    } finally {
      await context.browser.closePage(page);
    }
  }],
  ["refused storage: the game plays and says once that progress lasts for the session", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      // As in a private window that turns IndexedDB away.
      await page.beforeScripts(`Object.defineProperty(window, "indexedDB", {value: {open() {
        throw new DOMException("refused", "SecurityError"); }}});`);
      await openPlay(page, context, "?level=1");
      const note = await page.evaluate(kNoteShown);
      check(note && /progress/.test(note), `no word on the refused storage (note "${note}")`);
      await closeHelp(page, kLoadMs);  // play on: the board writes its prefs
      await new Promise((resolve) => setTimeout(resolve, 500));
      await checkCanvasDrawn(page);
      check(await page.evaluate(kNoteShown) === note, "the note changed after the game wrote its files");
    } finally {
      await context.browser.closePage(page);
    }
  }],
  ["a hidden tab holds the sound, and lets it go on when shown again", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    let other = null;
    try {
      await page.goto(`${context.origin}/index.html?level=1`);
      await page.waitFor("window.velnaFirstFrameMs", kLoadMs, "the first frame");
      await page.key("Enter");  // the first gesture starts the sound
      const sound = "typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state";
      await page.waitFor(`${sound} === "running"`, kLoadMs, "the sound to start after a key");
      other = await context.browser.newPage(kWidth, kHeight, page);  // a tab in front hides the game's
      await page.waitFor(`document.hidden && ${sound} === "suspended"`, kLoadMs,
                         "the sound held in a hidden tab");
      await context.browser.send("Target.activateTarget", {targetId: page.targetId});
      await page.waitFor(`!document.hidden && ${sound} === "running"`, kLoadMs, "the sound back");
    } finally {
      if (other) await context.browser.closePage(other);
      await context.browser.closePage(page);
    }
  }],
  ["level select appears in the test mode", async (context) => {
    const snapshot = await testMode(context, {frames: 30});
    check(snapshot.scene === "LevelSelect", `the first scene is ${snapshot.scene}`);
  }],
  ...[
    [{level: 2147483647, frames: 10}, /bad value "2147483647" for --level/],
    [{script: "inline:" + "0 swipe 0 0 1 1 3600\n".repeat(300), frames: 10},
     /script:278: the script queues more than/],
  ].map(([query, reason]) => [
    `the test mode refuses ${Object.keys(query)[0]} ${String(Object.values(query)[0]).slice(0, 20)}... and says why`,
    async (context) => {
      const text = await testModeRefused(context, query);
      check(reason.test(text), `the page said "${text.slice(0, 200)}", not ${reason}`);
    }]),
  ["level 1 is picked and the cutter lays a trail", async (context) => {
    const snapshot = await testMode(context, {script: kPickAndCut, frames: 330});
    check(snapshot.scene === "MainGameDessert" && snapshot.level === 1,
          `Enter on level select led to ${snapshot.scene}, level ${snapshot.level}`);
    check(snapshot.player.trail.length > 0, `no trail behind the cutter (${snapshot.player.state})`);
    check(snapshot.board.persent === 0, `captured ${snapshot.board.persent}% before the trail closed`);
  }],
  ["the trail closes and the capture fills", async (context) => {
    const snapshot = await testMode(context, {script: kPickAndCut, frames: 465});
    check(snapshot.player.trail.length === 0, "the trail is still open");
    check(snapshot.board.persent > 0 && snapshot.board.empty < snapshot.board.startEmpty,
          `nothing captured: ${snapshot.board.persent}%, ` +
          `${snapshot.board.empty} of ${snapshot.board.startEmpty} cells open`);
  }],
  ...kParity.map(({level, script, scene}) => [
    `the page plays ${script} ${level ? `on level ${level}` : "from level select"} as sim does`,
    async (context) => {
      const want = desktopSim(context, level, script, kParityFrames);
      check(want.scene === scene, `sim played ${want.scene}, not ${scene}`);
      const query = {script, frames: kParityFrames, grid: 1, ...(level ? {level} : {})};
      const got = await testMode(context, query);
      const diffs = differences(want, got);
      check(diffs.length === 0, `${diffs.length} fields differ:\n  ${diffs.slice(0, 12).join("\n  ")}`);
    }]),
];

async function main() {
  const [buildWeb, desktop] = process.argv.slice(2);
  if (!buildWeb || !desktop) {
    console.error("usage: node web/tests/run.js BUILD_WEB_DIR DESKTOP_EXECUTABLE");
    return 2;
  }
  if (!fs.existsSync(path.join(buildWeb, "velna-torvik.wasm"))) {
    console.error(`test-web: no page in ${buildWeb}: run make web first`);
    return 2;
  }
  const server = await serve(path.resolve(buildWeb));
  let browser = null;
  let failed = 0;
  try {
    browser = await Browser.launch();
    const context = {browser, origin: server.origin, desktop: path.resolve(desktop)};
    for (const [name, run] of kChecks) {
      try {
        await run(context);
        console.log(`ok    ${name}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL  ${name}\n      ${error.message.split("\n").join("\n      ")}`);
      }
    }
  } finally {
    if (browser) await browser.close();
    server.close();
  }
  console.log(failed ? `test-web: ${failed} of ${kChecks.length} failed` : "test-web: all passed");
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`test-web: ${error.message}`);
  process.exit(1);
});
