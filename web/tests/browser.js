// Headless Chromium driven over the DevTools protocol on a pipe (fds 3 and 4, JSON messages ended by
// a NUL byte), so no WebSocket library is needed.
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";
const kAnswerMs = 30000;

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.log = [];  // console lines and browser log entries, for failure messages
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const reply = await this.send("Runtime.evaluate", {expression, returnByValue: true, awaitPromise: true});
    if (reply.exceptionDetails) {
      throw new Error(`page script "${expression}" failed: ${reply.exceptionDetails.text}`);
    }
    return reply.result.value;
  }

  async goto(url) {
    await this.send("Page.navigate", {url});
  }

  // Polls until `expression` is truthy; the error names what was awaited and the page's last words.
  async waitFor(expression, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end) {
        const title = await this.evaluate("document.title");
        throw new Error(`timed out after ${timeoutMs} ms waiting for ${what} (title "${title}")\n` +
                        this.log.slice(-15).join("\n"));
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async waitForTitle(titles, timeoutMs) {
    const list = JSON.stringify(titles);
    return this.waitFor(`${list}.includes(document.title) && document.title`, timeoutMs,
                        `the title ${titles.join(" or ")}`);
  }

  async screenshot() {
    const reply = await this.send("Page.captureScreenshot", {format: "png"});
    return Buffer.from(reply.data, "base64");
  }

  // A left click at this point of the page, in CSS pixels, held for a few frames as a hand would.
  async click(x, y) {
    for (const type of ["mouseMoved", "mousePressed", "mouseReleased"]) {
      await this.send("Input.dispatchMouseEvent", {type, x, y, button: "left", clickCount: 1});
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // A swipe from `from` by `by` (CSS pixels) in a few steps a frame apart, with a finger or the mouse.
  async swipe(from, by, finger) {
    const steps = 6;
    const at = (i) => ({x: from.x + by.x * i / steps, y: from.y + by.y * i / steps});
    const frame = () => new Promise((resolve) => setTimeout(resolve, 20));
    for (let i = 0; i <= steps; ++i) {
      const point = at(i);
      if (finger) {
        await this.send("Input.dispatchTouchEvent",
                        {type: i === 0 ? "touchStart" : "touchMove", touchPoints: [point]});
      } else {
        await this.send("Input.dispatchMouseEvent",
                        {type: i === 0 ? "mousePressed" : "mouseMoved", ...point, button: "left",
                         buttons: 1, clickCount: 1});
      }
      await frame();
    }
    if (finger) await this.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    else await this.send("Input.dispatchMouseEvent", {type: "mouseReleased", ...at(steps), button: "left",
                                                      clickCount: 1});
  }

  // A finger's tap at this point of the page, in CSS pixels, held for a few frames.
  async tap(x, y) {
    await this.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
    await new Promise((resolve) => setTimeout(resolve, 100));
    await this.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  }

  // Runs `source` in the page before any of the page's own scripts, on every load from now on.
  async beforeScripts(source) {
    await this.send("Page.addScriptToEvaluateOnNewDocument", {source});
  }

  // Presses and releases a key with the KeyboardEvent.code the page reads; Tab and Enter carry their
  // key codes, so the browser moves the focus or presses a button as for a real key.
  async key(code, key, modifiers) {
    const virtual = {Tab: 9, Enter: 13}[code];
    const extra = virtual ? {windowsVirtualKeyCode: virtual, nativeVirtualKeyCode: virtual} : {};
    if (code === "Enter") extra.text = "\r";
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent", {type, code, key: key || code, modifiers: modifiers || 0, ...extra});
    }
  }

  // The network cut off (DevTools offline emulation) or given back.
  async offline(off) {
    await this.send("Network.enable");
    await this.send("Network.emulateNetworkConditions",
                    {offline: off, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  }
}

class Browser {
  // Starts Chromium with WebGL on SwiftShader, in its own throw-away profile; `language` (such as "ru")
  // is the browser's own, as a player's system would set it.
  static async launch(language) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velna-chromium-"));
    const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                  "--remote-debugging-pipe", `--user-data-dir=${profile}`, "--no-first-run",
                  "--no-default-browser-check", "--disable-extensions", "--mute-audio",
                  "--autoplay-policy=no-user-gesture-required",
                  ...(language ? [`--lang=${language}`, `--accept-lang=${language}`] : []), "about:blank"];
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const env = language ? {...process.env, LANGUAGE: language, LANG: `${language}_RU.UTF-8`} : process.env;
    const child = childProcess.spawn(kChromium, args, {stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], env});
    const browser = new Browser(child, profile);
    try {
      await new Promise((resolve, reject) => {
        child.once("spawn", resolve);
        child.once("error", (e) => reject(new Error(`cannot start ${kChromium}: ${e.message}`)));
      });
      await browser.send("Target.setDiscoverTargets", {discover: false});
    } catch (error) {
      await browser.close();
      throw error;
    }
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.pages = new Map();
    this.stderr = "";
    this.exited = false;
    let pending = Buffer.alloc(0);
    child.stdio[4].on("data", (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      let end;
      while ((end = pending.indexOf(0)) >= 0) {
        this.receive(JSON.parse(pending.subarray(0, end).toString("utf8")));
        pending = pending.subarray(end + 1);
      }
    });
    child.stderr.on("data", (chunk) => { this.stderr = (this.stderr + chunk).slice(-4000); });
    child.stdio[3].on("error", () => {});  // a browser that has gone says so on exit
    const gone = () => {
      this.exited = true;
      for (const {reject} of this.waiting.values()) {
        reject(new Error("Chromium exited:\n" + this.stderr));
      }
      this.waiting.clear();
    };
    child.once("exit", gone);
    child.once("error", gone);
  }

  send(method, params, sessionId) {
    if (this.exited) return Promise.reject(new Error("Chromium has exited:\n" + this.stderr));
    const id = this.nextId++;
    const message = {id, method, params: params || {}};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`Chromium gave no answer to ${method} in ${kAnswerMs} ms`));
      }, kAnswerMs);
      const settle = (then) => (value) => { clearTimeout(timer); then(value); };
      this.waiting.set(id, {resolve: settle(resolve), reject: settle(reject), method});
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!call) return;
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    const page = this.pages.get(message.sessionId);
    if (!page) return;
    if (message.method === "Runtime.consoleAPICalled") {
      const text = message.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(" ");
      page.log.push(`console.${message.params.type}: ${text}`);
    } else if (message.method === "Log.entryAdded") {
      page.log.push(`${message.params.entry.level}: ${message.params.entry.text}`);
    } else if (message.method === "Runtime.exceptionThrown") {
      page.log.push(`exception: ${message.params.exceptionDetails.exception?.description ||
                                  message.params.exceptionDetails.text}`);
    }
  }

  // A new tab with a viewport of this size (CSS pixels, one device pixel each), listening to its log.
  // Each has storage of its own, so no check sees what another saved, unless `beside` names a page
  // whose storage and window it shares (a second tab in front of the first). `phone` emulates a
  // phone's screen: a touch screen, no mouse, the page laid out for a mobile viewport.
  async newPage(width, height, {beside, phone} = {}) {
    const contextId = beside ? beside.contextId
                             : (await this.send("Target.createBrowserContext")).browserContextId;
    const {targetId} = await this.send("Target.createTarget",
                                       {url: "about:blank", browserContextId: contextId});
    const {sessionId} = await this.send("Target.attachToTarget", {targetId, flatten: true});
    await this.send("Target.activateTarget", {targetId});  // a tab in the back would pause the game
    const page = new Page(this, sessionId);
    page.targetId = targetId;
    page.contextId = contextId;
    page.ownsContext = !beside;
    this.pages.set(sessionId, page);
    for (const domain of ["Page", "Runtime", "Log"]) await page.send(`${domain}.enable`);
    await page.send("Emulation.setDeviceMetricsOverride",
                    {width, height, deviceScaleFactor: 1, mobile: !!phone,
                     screenOrientation: phone ? {type: width > height ? "landscapePrimary" : "portraitPrimary",
                                                 angle: width > height ? 90 : 0} : undefined});
    if (phone) {
      await page.send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
    }
    return page;
  }

  async closePage(page) {
    await this.send("Target.closeTarget", {targetId: page.targetId});
    this.pages.delete(page.sessionId);
    if (page.ownsContext) {
      await this.send("Target.disposeBrowserContext", {browserContextId: page.contextId});
    }
  }

  // Always ends the process, politely first.
  async close() {
    if (!this.exited) {
      const exited = new Promise((resolve) => this.child.once("exit", resolve));
      this.send("Browser.close").catch(() => {});
      const timer = setTimeout(() => this.child.kill("SIGKILL"), 5000);
      await exited;
      clearTimeout(timer);
    }
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

module.exports = {Browser};
