// What a finger can hit: on emulated phones upright and sideways, every button and switch of the main
// screens measured from the game itself, against 44 CSS pixels a side and 12 between neighbours.
// Prints each screen's misses; exits 1 while any screen has one.
// Usage: node web/tests/sizes.js BUILD_WEB_DIR
"use strict";
const path = require("path");
const {Browser} = require("./browser");
const {serve} = require("./server");
const {kPlaySnapshot, closeHelp} = require("./snapshots");

const kSmallest = 44;
const kGap = 12;
const kLoadMs = 30000;
const kPhones = [{width: 390, height: 844}, {width: 844, height: 390}];
const kBoxes = `JSON.parse(Module.ccall("VelnaButtonBoxes", "string", [], []))`;

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The space between two boxes: 0 where they touch or overlap.
function gap(a, b) {
  const across = Math.max(a.x - (b.x + b.width), b.x - (a.x + a.width), 0);
  const down = Math.max(a.y - (b.y + b.height), b.y - (a.y + a.height), 0);
  return Math.max(across, down);
}

// What misses on one screen, in two lines at most: the buttons under size (the smallest first) and
// the neighbours too close (the closest first).
function misses(boxes) {
  const small = boxes.filter((box) => box.width < kSmallest || box.height < kSmallest)
    .sort((a, b) => Math.min(a.width, a.height) - Math.min(b.width, b.height));
  const close = [];
  boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => {
    const between = gap(a, b);
    if (between < kGap) close.push({a, b, between});
  }));
  close.sort((x, y) => x.between - y.between);
  const found = [];
  const some = (list, say) => list.slice(0, 4).map(say).join(", ") + (list.length > 4 ? ", ..." : "");
  if (small.length) {
    found.push(`${small.length} under ${kSmallest} px: ` +
               some(small, (b) => `${b.name} ${b.width.toFixed(0)} x ${b.height.toFixed(0)}`));
  }
  if (close.length) {
    found.push(`${close.length} pairs under ${kGap} px apart: ` +
               some(close, (c) => `${c.a.name}/${c.b.name} ${c.between.toFixed(0)}`));
  }
  return found;
}

// The screens, each reached from the one before: [name, search to open, steps once open].
const kScreens = [
  ["level select", "", async () => {}],
  ["options", null, async (page) => {
    const b = (await page.evaluate(kBoxes)).find((box) => box.name === "OptionsButton");
    await page.tap(b.x + b.width / 2, b.y + b.height / 2);
  }],
  ["board help", "?level=1", async (page) => {
    await page.waitFor(`${kPlaySnapshot}.panels.help`, kLoadMs, "the help page");
  }],
  ["board in play", null, async (page) => {
    await closeHelp(page, kLoadMs);
  }],
  ["pause", null, async (page) => {
    await page.key("Escape");
    await page.waitFor(`${kPlaySnapshot}.panels.pause`, kLoadMs, "the pause panel");
  }],
];

async function main() {
  const dir = process.argv[2];
  if (!dir) {
    console.error("usage: node web/tests/sizes.js BUILD_WEB_DIR");
    return 2;
  }
  const server = await serve(path.resolve(dir));
  const browser = await Browser.launch();
  let failing = 0;
  try {
    for (const phone of kPhones) {
      const page = await browser.newPage(phone.width, phone.height, {phone: true});
      for (const [name, search, reach] of kScreens) {
        if (search !== null) {
          await page.goto(`${server.origin}/index.html${search}`);
          await page.waitFor("window.velnaFirstFrameMs", kLoadMs, "the first frame");
        }
        await reach(page);
        await settle(800);  // panels and fades come to rest
        // A panel's catcher of stray presses spans the screen: no target to aim at.
        const boxes = (await page.evaluate(kBoxes))
          .filter((box) => box.width * box.height < phone.width * phone.height / 2);
        const found = misses(boxes);
        failing += found.length ? 1 : 0;
        console.log(`${found.length ? "MISS" : "ok  "}  ${phone.width} x ${phone.height} ${name}: ` +
                    `${boxes.length} buttons${found.length ? "\n      " + found.join("\n      ") : ""}`);
      }
      await browser.closePage(page);
    }
  } finally {
    await browser.close();
    server.close();
  }
  return failing ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`sizes: ${error.message}`);
  process.exit(1);
});
