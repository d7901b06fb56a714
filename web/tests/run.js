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

// The desktop's `share-link`: a level file's link, or the level file a link holds.
function desktopShareLink(context, argument) {
  const run = childProcess.spawnSync(context.desktop, ["share-link", argument], {encoding: "utf8"});
  check(run.status === 0, `share-link ${argument.slice(0, 60)} exited ${run.status}: ${run.stderr}`);
  return run.stdout;
}

// A shipped board, its link as the desktop makes it, and the level file that link holds.
const kSharedBoard = path.join(__dirname, "..", "..", "assets", "Levels", "39.json");
function desktopLink(context) {
  const link = desktopShareLink(context, kSharedBoard).trim();
  const file = path.join(fs.mkdtempSync(path.join(require("os").tmpdir(), "velna-shared-")), "shared.json");
  fs.writeFileSync(file, desktopShareLink(context, link));
  return {fragment: link.slice(link.indexOf("#")), file};
}

// A link with one character of its code changed: it no longer inflates.
function damaged(fragment) {
  const at = Math.floor(fragment.length / 2);
  return fragment.slice(0, at) + (fragment[at] === "A" ? "B" : "A") + fragment.slice(at + 1);
}

const kShareDamaged = "A shared level: The link is damaged";
const kShareCannotInflate = "A shared level: This browser cannot open level links";
// A hostile link: a megabyte of zeros deflated into a few hundred characters.
const kDeflateBomb = "#level=" + require("zlib").deflateSync(Buffer.alloc(1 << 20)).toString("base64url");
const kFileExists = (file) => `FS.analyzePath(${JSON.stringify(file)}).exists`;

// Presses one of the game's buttons by its name, where the game lays it out.
async function clickButton(page, name) {
  const boxes = await page.evaluate(`JSON.parse(Module.ccall("VelnaButtonBoxes", "string", [], []))`);
  const box = boxes.find((b) => b.name === name);
  check(box, `no ${name} on screen: ${boxes.map((b) => b.name).join(", ")}`);
  const canvas = await canvasBox(page);
  await page.click(canvas.x + box.x + box.width / 2, canvas.y + box.y + box.height / 2);
}

// One test-mode run; the last snapshot, parsed.
async function testMode(context, query, fragment = "") {
  const page = await context.browser.newPage(kWidth, kHeight);
  try {
    // The scripts travel in the address: the shipped data holds none.
    const inline = query.script ? {script: `inline:${fs.readFileSync(path.join(kScripts, query.script), "utf8")}`} : {};
    const search = new URLSearchParams({seed: kSeed, ...query, ...inline}).toString();
    await page.goto(`${context.origin}/index.html?${search}${fragment}`);
    const frames = Number(query.frames);
    const title = await page.waitForTitle(["done", "error"], kLoadMs + frames * kFrameMs * 4);
    const text = await page.evaluate(`document.getElementById("snapshot").textContent`);
    check(title === "done", `the test mode (${JSON.stringify(query)}) ended in "${title}": ${text}`);
    await checkCanvasDrawn(page);
    return JSON.parse(text);
  } finally {
    await context.browser.closePage(page);
  }
}

// A test-mode run that must not start; what the page says instead.
async function testModeRefused(context, query, fragment = "") {
  const page = await context.browser.newPage(kWidth, kHeight);
  try {
    const search = new URLSearchParams({seed: kSeed, ...query}).toString();
    await page.goto(`${context.origin}/index.html?${search}${fragment}`);
    const title = await page.waitForTitle(["done", "error"], kLoadMs);
    const text = await page.evaluate(`document.getElementById("snapshot").textContent`);
    check(title === "error", `the test mode (${search.slice(0, 80)}) ended in "${title}": ${text}`);
    return text;
  } finally {
    await context.browser.closePage(page);
  }
}

function desktopSim(context, level, script, frames, more = []) {
  const args = ["sim", "--seed", String(kSeed), "--frames", String(frames), "--grid",
                "--script", path.join(kScripts, script), ...(level ? ["--level", String(level)] : []), ...more];
  const run = childProcess.spawnSync(context.desktop, args, {encoding: "utf8", maxBuffer: 64 << 20});
  check(run.status === 0, `${context.desktop} ${args.join(" ")} exited ${run.status}: ${run.stderr}`);
  const lines = run.stdout.trim().split("\n");
  return JSON.parse(lines[lines.length - 1]);
}

// The phones every check of the page's own layout runs on: upright and sideways.
const kPhones = [{width: 390, height: 844, name: "390 x 844 upright"},
                 {width: 844, height: 390, name: "844 x 390 sideways"}];
const kActive = "document.activeElement && document.activeElement.id";
const kAnnounced = `document.getElementById("status").textContent`;

// The level-select title the live region reads out, in each of the game's languages.
const kSelectLevel = {en: "Select a level", ru: "Выберите уровень"};

const kChecks = [
  // Multisampled, the frame resolves into the canvas's own colour format.
  ...["off", "on"].map((antialias) => [
    `the page plays: level select drawn on the canvas, no GL errors (antialias ${antialias})`,
    async (context) => {
      const page = await context.browser.newPage(kWidth, kHeight);
      try {
        await openPlay(page, context, `?antialias=${antialias}`);
        await checkCanvasDrawn(page);
        const warnings = page.log.filter((line) => /^(console\.warning|console\.error|error|warning):/.test(line));
        check(warnings.length === 0, `a plain load warned:\n${warnings.slice(0, 3).join("\n")}`);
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
  ["a paused board still shows, dimmed, under the pause panel once its picture is kept", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await openPlay(page, context, "?level=1");
      await closeHelp(page, kLoadMs);
      await page.waitFor(`${kPlaySnapshot}.player.state === "cmIdle"`, kLoadMs, "the cutter to be born");
      await page.key("Escape");
      await page.waitFor(`${kPlaySnapshot}.panels.pause`, kLoadMs, "the pause panel");
      await new Promise((resolve) => setTimeout(resolve, 1500));  // the board kept, then shown from its copy
      const box = await canvasBox(page);
      const strip = {x: box.x, y: box.y + Math.round(box.height * 0.86), width: box.width,
                     height: Math.round(box.height * 0.1)};
      const colours = png.distinctColours(png.decode(await page.screenshot()), strip);
      check(colours >= kFewestColours, `under the panel the board shows ${colours} colours: blank`);
    } finally {
      await context.browser.closePage(page);
    }
  }],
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
      other = await context.browser.newPage(kWidth, kHeight, {beside: page});  // a tab in front hides the game's
      await page.waitFor(`document.hidden && ${sound} === "suspended"`, kLoadMs,
                         "the sound held in a hidden tab");
      await context.browser.send("Target.activateTarget", {targetId: page.targetId});
      await page.waitFor(`!document.hidden && ${sound} === "running"`, kLoadMs, "the sound back");
    } finally {
      if (other) await context.browser.closePage(other);
      await context.browser.closePage(page);
    }
  }],
  ...kPhones.map((phone) => [
    `on a phone ${phone.name} the stage is the whole screen, with no page around it to scroll`,
    async (context) => {
      const page = await context.browser.newPage(phone.width, phone.height, {phone: true});
      try {
        await openPlay(page, context, "");
        const box = await canvasBox(page);
        check(box.x === 0 && box.y === 0 && box.width === phone.width && box.height === phone.height,
              `the canvas is ${box.width} x ${box.height} at (${box.x}, ${box.y})`);
        const scroll = await page.evaluate("document.scrollingElement.scrollHeight - innerHeight");
        check(scroll <= 0, `the page scrolls by ${scroll} px`);
        await checkCanvasDrawn(page);
      } finally {
        await context.browser.closePage(page);
      }
    }]),
  // From the bottom edge up, upright; from the bottom left corner rightwards, sideways: far from the
  // board's middle, where a stage with a page around it had no canvas.
  ...[[kPhones[0], {x: 0.5, y: 0.97}, {x: 0, y: -150}, "cmMoveUp"],
      [kPhones[1], {x: 0.01, y: 0.99}, {x: 150, y: 0}, "cmMoveRight"]].map(([phone, from, by, state]) => [
    `on a phone ${phone.name} a swipe from the stage's edge steers the cutter (${state})`,
    async (context) => {
      const page = await context.browser.newPage(phone.width, phone.height, {phone: true});
      try {
        await openPlay(page, context, "?level=1");
        await closeHelp(page, kLoadMs);
        await page.waitFor(`${kPlaySnapshot}.player.state === "cmIdle"`, kLoadMs, "the cutter to be born");
        await page.swipe({x: phone.width * from.x, y: phone.height * from.y}, by, true);
        await page.waitFor(`${kPlaySnapshot}.player.state !== "cmIdle"`, kLoadMs, "the cutter to move");
        const player = (await page.evaluate(kPlaySnapshot)).player;
        check(player.state === state, `the cutter is ${player.state} after the swipe`);
      } finally {
        await context.browser.closePage(page);
      }
    }]),
  ["a Russian browser gets the page and the first screen in Russian", async (context) => {
    const browser = await Browser.launch("ru");
    try {
      const page = await browser.newPage(kPhones[1].width, kPhones[1].height, {phone: true});
      await openPlay(page, context, "");
      const lang = await page.evaluate("document.documentElement.lang");
      check(lang === "ru", `the page says it is in "${lang}"`);
      const label = await page.evaluate(`document.getElementById("canvas").getAttribute("aria-label")`);
      check(/игра/.test(label), `the canvas is named "${label}"`);
      await page.waitFor(`${kAnnounced} === ${JSON.stringify(kSelectLevel.ru)}`, kLoadMs,
                         "level select announced in Russian");
    } finally {
      await browser.close();
    }
  }],
  ["the keys go to the game only while the canvas has the focus: Tab leaves it and comes back", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await openPlay(page, context, "");
      check(await page.evaluate(kActive) === "canvas", "the canvas has no focus after the load");
      await page.waitFor(`${kAnnounced} === ${JSON.stringify(kSelectLevel.en)}`, kLoadMs, "level select announced");
      await page.key("Tab");
      check(await page.evaluate(kActive) !== "canvas", "Tab left the focus on the canvas");
      await page.key("Tab", "Tab", 8);  // Shift
      check(await page.evaluate(kActive) === "canvas", "Shift-Tab did not bring the focus back");
      // Enter on a page button is that button's: the game stays on level select.
      await page.evaluate(`document.getElementById("fullscreen").hidden = false;
                           document.getElementById("fullscreen").focus()`);
      await page.key("Enter");
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const snapshot = await page.evaluate(kPlaySnapshot);
      check(snapshot.scene === "LevelSelect" && !snapshot.fadingTo,
            `Enter on the page's button led the game to ${snapshot.fadingTo || snapshot.scene}`);
    } finally {
      await context.browser.closePage(page);
    }
  }],
  ["a second visit with the network off plays from the offline copy", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await openPlay(page, context, "");
      await page.waitFor(`navigator.serviceWorker.ready.then(() => caches.keys()).then((names) =>
        names.some((name) => name.startsWith("velna-torvik-")))`, kLoadMs, "the offline copy");
      await page.offline(true);
      await openPlay(page, context, "?level=1");
      await closeHelp(page, kLoadMs);
      await page.waitFor(`${kPlaySnapshot}.player.state === "cmIdle"`, kLoadMs, "the cutter to be born offline");
      await checkCanvasDrawn(page);
    } finally {
      await page.offline(false);
      await context.browser.closePage(page);
    }
  }],
  ["with JavaScript off the page says the game needs it, with no bar", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await page.send("Emulation.setScriptExecutionDisabled", {value: true});
      await page.goto(`${context.origin}/index.html`);
      await page.waitFor(`document.readyState === "complete"`, kLoadMs, "the page");
      const text = await page.evaluate(`document.getElementById("loading").innerText.trim()`);
      const bar = await page.evaluate(`getComputedStyle(document.querySelector("#loading .bar")).display`);
      check(/JavaScript/.test(text) && !/\n/.test(text), `the loading box reads "${text}"`);
      check(bar === "none", `the loading bar is shown (${bar})`);
    } finally {
      await context.browser.closePage(page);
    }
  }],
  // A browser without WebGL 2 at all, and one whose canvas gets no context from it (a blocked GPU).
  ...[["no WebGL 2", `delete window.WebGL2RenderingContext;`, false],
      ["no WebGL 2 context", `const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === "webgl2" ? null : real.call(this, kind, ...rest); };`, true]].map(
    ([what, script, downloads]) => [`with ${what} the page says so once, with no bar`, async (context) => {
      const page = await context.browser.newPage(kWidth, kHeight);
      try {
        await page.beforeScripts(script);
        await page.goto(`${context.origin}/index.html`);
        await page.waitFor(`document.readyState === "complete"`, kLoadMs, "the page");
        const said = `document.getElementById("loading").innerText.trim()`;
        await page.waitFor(`/WebGL 2/.test(${said})`, kLoadMs, "the note on WebGL 2");
        await new Promise((resolve) => setTimeout(resolve, 500));  // the loader has its last word
        const shown = await page.evaluate(`(() => { const box = document.getElementById("loading");
          return {text: box.innerText.trim(), bar: !box.querySelector(".bar").hidden,
                  game: !!document.querySelector('script[src="velna-torvik.js"]')}; })()`);
        check(!/\n/.test(shown.text), `the loading box reads "${shown.text}"`);
        check(!shown.bar && shown.game === downloads, `bar shown ${shown.bar}, game loaded ${shown.game}`);
      } finally {
        await context.browser.closePage(page);
      }
    }]),
  ["level select appears in the test mode", async (context) => {
    const snapshot = await testMode(context, {frames: 30});
    check(snapshot.scene === "LevelSelect", `the first scene is ${snapshot.scene}`);
  }],
  ...[
    [{level: 2147483647, frames: 10}, /bad value "2147483647" for --level/],
    [{script: "inline:" + "0 swipe 0 0 1 1 3600\n".repeat(300), frames: 10},
     /script:278: the script queues more than/],
    [{script: "cut.txt", frames: 10}, /script "cut.txt": the page holds no scripts/],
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
  ["a level's link from the desktop plays in the page as sim --level-file plays it", async (context) => {
    const {fragment, file} = desktopLink(context);
    const want = desktopSim(context, 2, "parity-winter.txt", kParityFrames, ["--level-file", file]);
    const got = await testMode(context, {script: "parity-winter.txt", frames: kParityFrames, grid: 1, level: 2},
                               fragment);
    const diffs = differences(want, got);
    check(diffs.length === 0, `${diffs.length} fields differ:\n  ${diffs.slice(0, 12).join("\n  ")}`);
  }],
  ["a link opened in a fresh profile offers its level: Keep stores it in My levels, Play plays it", async (context) => {
    const {fragment} = desktopLink(context);
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await openPlay(page, context, fragment);
      await page.waitFor(`${kAnnounced} === "A shared level: Play it now, or keep it in My levels."`, kLoadMs,
                         "the offer of the shared level");
      await clickButton(page, "SharedLevelKeepButton");
      await page.waitFor(`${kAnnounced} === "A shared level: Kept in My levels as \u201cShared level 1\u201d."`,
                         kLoadMs, "the level kept");
      check(await page.evaluate(kFileExists("/data/levels/Shared level 1.json")), "no level file kept");
      await clickButton(page, "SharedLevelPlayButton");
      await closeHelp(page, kLoadMs);
      const snapshot = await page.evaluate(kPlaySnapshot);
      check(snapshot.scene === "MainGame", `Play led to ${snapshot.scene}`);
    } finally {
      await context.browser.closePage(page);
    }
  }],
  ["a damaged or hostile link says so over level select and keeps nothing, as does a browser that cannot " +
   "unpack links; the test mode refuses it",
   async (context) => {
    const {fragment} = desktopLink(context);
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await openPlay(page, context, damaged(fragment));
      await page.waitFor(`${kAnnounced} === ${JSON.stringify(kShareDamaged)}`, kLoadMs, "the damaged link's message");
      const buttons = await page.evaluate(`JSON.parse(Module.ccall("VelnaButtonBoxes", "string", [], []))`);
      check(!buttons.some((b) => /SharedLevel(Play|Keep)/.test(b.name)), "a damaged link offers Play or Keep");
      check(!(await page.evaluate(kFileExists("/data/levels"))), "a damaged link made My levels");
    } finally {
      await context.browser.closePage(page);
    }
    const old = await context.browser.newPage(kWidth, kHeight);
    try {
      await old.beforeScripts("delete window.DecompressionStream;");  // a browser from before them
      await openPlay(old, context, fragment);
      await old.waitFor(`${kAnnounced} === ${JSON.stringify(kShareCannotInflate)}`, kLoadMs,
                        "the message of a browser that cannot unpack the link");
    } finally {
      await context.browser.closePage(old);
    }
    for (const refused of [damaged(fragment), kDeflateBomb]) {
      const text = await testModeRefused(context, {frames: 10}, refused);
      check(/the link is damaged/.test(text), `the test mode said "${text.slice(0, 200)}"`);
    }
  }],
  ["the page's Share link opens on the desktop as the same board", async (context) => {
    const page = await context.browser.newPage(kWidth, kHeight);
    try {
      await page.goto(`${context.origin}/index.html?share=39`);
      await page.waitFor(`location.hash.startsWith("#level=")`, kLoadMs, "the link in the address");
      const note = await page.evaluate(kNoteShown);
      const link = await page.evaluate(`location.origin + location.pathname + location.hash`);
      check(note.endsWith(link), `the note says "${note}", not the link ${link}`);
      const fromPage = desktopShareLink(context, link);
      const fromDesktop = desktopShareLink(context, desktopShareLink(context, kSharedBoard).trim());
      check(fromPage === fromDesktop, "the page's link holds another board than the desktop's");
    } finally {
      await context.browser.closePage(page);
    }
  }],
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
    // CHECKS=words runs only the checks whose names hold them, while working on one.
    const only = process.env.CHECKS ? new RegExp(process.env.CHECKS) : null;
    for (const [name, run] of kChecks.filter(([name]) => !only || only.test(name))) {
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
  console.log(failed ? `test-web: ${failed} failed` : "test-web: all passed");
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`test-web: ${error.message}`);
  process.exit(1);
});
