// The browser build's figures: transfer size (gzip -9 and brotli -11), what a first visit really
// moves, time from navigation to the first frame (on the loopback and on a throttled 9 Mb/s, 60 ms
// link), and frames per second at 1280 x 720 on the busiest level in play, in headless Chromium.
// Usage: node web/tests/bench.js BUILD_WEB_DIR [RUNS]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const {Browser} = require("./browser");
const {serve} = require("./server");
const {closeHelp} = require("./snapshots");

// What a first visit fetches before its first frame (the icons and the offline copy come after it).
const kFiles = ["velna-torvik.wasm", "velna-torvik.js", "velna-torvik.data",
                "index.html", "page.css", "page.js", "sheet-texts.js"];
// A middling mobile link, as DevTools' network emulation gives it (bytes per second).
const kThrottled = {offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8};
const kBusiestLevel = 90;
const kMeasureMs = 10000;
const kLoadMs = 30000;
// The stage is at most 1280 wide and 80% of the viewport high: this viewport (with a scroll bar) gives
// a 1280 x 720 canvas.
const kViewport = {width: 1331, height: 900};

function kilobytes(bytes) {
  return (bytes / 1024).toFixed(0) + " KB";
}

function sizes(dir) {
  const brotli = {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}};
  const rows = kFiles.filter((name) => fs.existsSync(path.join(dir, name))).map((name) => {
    const body = fs.readFileSync(path.join(dir, name));
    return {name, bytes: body.length, gzip: zlib.gzipSync(body, {level: 9}).length,
            brotli: zlib.brotliCompressSync(body, brotli).length};
  });
  const total = (field) => rows.reduce((s, r) => s + r[field], 0);
  return {rows, bytes: total("bytes"), gzip: total("gzip"), brotli: total("brotli")};
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Each load in a fresh browser, so nothing compiled or cached is reused: the first frame's time and
// the bytes that came over the wire for it.
async function firstFrame(origin, link) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage(1280, 720);
    if (link) {
      await page.send("Network.enable");
      await page.send("Network.emulateNetworkConditions", link);
    }
    await page.goto(`${origin}/index.html`);
    const ms = await page.waitFor("window.velnaFirstFrameMs", kLoadMs * 2, "the first frame");
    const wire = await page.evaluate(`performance.getEntries().filter((e) => e.transferSize !== undefined &&
      e.startTime <= window.velnaFirstFrameMs).reduce((s, e) => s + e.transferSize, 0)`);
    return {ms, wire};
  } finally {
    await browser.close();
  }
}

// Times each animation-frame callback the game runs, before the page's own scripts start.
const kFrameTimer = `(() => {
  const work = [];
  window.velnaFrameWork = work;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    callback(now);
    work.push(performance.now() - start);
  });
})();`;

// The animation frames the page gets over kMeasureMs: the mean rate and the rate of the slowest 1%.
async function frameRates(page) {
  const stamps = await page.evaluate(`new Promise((resolve) => {
    const stamps = [];
    const tick = (now) => {
      stamps.push(now);
      if (now - stamps[0] < ${kMeasureMs}) requestAnimationFrame(tick);
      else resolve(stamps);
    };
    requestAnimationFrame(tick);
  })`);
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]);
  const slowest = [...gaps].sort((a, b) => b - a).slice(0, Math.max(1, Math.floor(gaps.length / 100)));
  return {fps: gaps.length / ((stamps[stamps.length - 1] - stamps[0]) / 1000),
          fps1Low: 1000 / (slowest.reduce((s, g) => s + g, 0) / slowest.length)};
}

// Frame times over kMeasureMs of play on the busiest level, after the help page is closed.
async function playFps(origin) {
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage(kViewport.width, kViewport.height);
    await page.beforeScripts(kFrameTimer);
    await page.goto(`${origin}/index.html?level=${kBusiestLevel}`);
    await page.waitFor("window.velnaFirstFrameMs", kLoadMs, "the first frame");
    await closeHelp(page, kLoadMs);  // the board under the HUD from here on
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const size = await page.evaluate(`[canvas.width, canvas.height]`);
    const workFrom = await page.evaluate("window.velnaFrameWork.length");
    const rates = await frameRates(page);
    const work = (await page.evaluate("window.velnaFrameWork")).slice(workFrom);
    fs.writeFileSync(path.join(process.argv[2], "bench-play.png"), await page.screenshot());
    const frameWorkMs = work.reduce((s, w) => s + w, 0) / work.length;
    return {canvas: `${size[0]}x${size[1]}`, ...rates, frameWorkMs};
  } finally {
    await browser.close();
  }
}

async function main() {
  const dir = process.argv[2];
  const runs = Number(process.argv[3] || 3);
  if (!dir || !fs.existsSync(path.join(dir, "velna-torvik.wasm"))) {
    console.error("usage: node web/tests/bench.js BUILD_WEB_DIR [RUNS] (after make web)");
    return 2;
  }
  const transfer = sizes(dir);
  for (const row of [...transfer.rows, {name: "total", ...transfer}]) {
    console.log(`${row.name.padEnd(20)} ${kilobytes(row.bytes).padStart(9)}  ` +
                `gzip -9 ${kilobytes(row.gzip).padStart(8)}  brotli -11 ${kilobytes(row.brotli).padStart(8)}`);
  }
  const server = await serve(path.resolve(dir));
  try {
    const loads = async (link) => {
      const all = [];
      for (let i = 0; i < runs; ++i) all.push(await firstFrame(server.origin, link));
      return all;
    };
    const first = (await loads(null)).map((load) => load.ms);
    console.log(`first frame after navigation: ${first.map((ms) => ms.toFixed(0)).join(", ")} ms`);
    const slow = await loads(kThrottled);
    console.log(`first frame on 9 Mb/s, 60 ms: ${slow.map((load) => load.ms.toFixed(0)).join(", ")} ms, ` +
                `${kilobytes(slow[0].wire)} over the wire`);
    const plays = [];
    for (let i = 0; i < runs; ++i) plays.push(await playFps(server.origin));
    for (const p of plays) {
      console.log(`level ${kBusiestLevel} at ${p.canvas}: ${p.fps.toFixed(1)} fps, ` +
                  `1% low ${p.fps1Low.toFixed(1)} fps, ` +
                  `the game's own work ${p.frameWorkMs.toFixed(2)} ms a frame`);
    }
    const middle = (field) => median(plays.map((p) => p[field]));
    console.log(JSON.stringify({gzipBytes: transfer.gzip, brotliBytes: transfer.brotli, wireBytes: slow[0].wire,
                                firstFrameMs: median(first),
                                throttledFirstFrameMs: median(slow.map((load) => load.ms)), fps: middle("fps"),
                                fps1Low: middle("fps1Low"), frameWorkMs: middle("frameWorkMs")}));
  } finally {
    server.close();
  }
  return 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`bench-web: ${error.stack || error.message}`);
  process.exit(1);
});
