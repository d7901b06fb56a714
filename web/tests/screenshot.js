// A picture of the page in headless Chromium at 1280 x 720, or on a phone of the size given, a board
// mid-play: the test mode plays a script (sent inline, so any script on disk will do) and the page is
// captured once it is done.
// Usage: node web/tests/screenshot.js BUILD_WEB_DIR LEVEL SCRIPT FRAMES OUT.png [PHONE_WxH]
"use strict";
const fs = require("fs");
const path = require("path");
const {Browser} = require("./browser");
const {serve} = require("./server");

async function main() {
  const [dir, level, script, frames, out, phone] = process.argv.slice(2);
  const size = phone ? /^(\d+)x(\d+)$/.exec(phone) : ["", "1280", "720"];
  if (!out || !size) {
    console.error("usage: node web/tests/screenshot.js BUILD_WEB_DIR LEVEL SCRIPT FRAMES OUT.png [PHONE_WxH]");
    return 2;
  }
  const lines = fs.readFileSync(script, "utf8");
  const server = await serve(path.resolve(dir));
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage(Number(size[1]), Number(size[2]), {phone: !!phone});
    await page.send("Emulation.setScrollbarsHidden", {hidden: true});
    const query = new URLSearchParams({level, frames, seed: 1, script: `inline:${lines}`});
    await page.goto(`${server.origin}/index.html?${query}`);
    const title = await page.waitForTitle(["done", "error"], 30000 + Number(frames) * 70);
    if (title !== "done") {
      throw new Error(await page.evaluate(`document.getElementById("snapshot").textContent`));
    }
    await page.evaluate(`document.getElementById("snapshot").hidden = true`);
    fs.writeFileSync(out, await page.screenshot());
    console.log(`wrote ${out}`);
  } finally {
    await browser.close();
    server.close();
  }
  return 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`screenshot: ${error.message}`);
  process.exit(1);
});
