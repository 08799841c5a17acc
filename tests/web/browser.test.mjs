// The browser build played in a real browser: Debian's Chromium opened as a
// phone on build-web/, touched, reloaded, sent to the background and back.
// Where Chromium cannot start, the test says why and fails.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.COVE_SITE_DIR || path.join(root, "build-web");
const shots = process.env.COVE_SHOT_DIR || path.join(root, "build-wasm");
// The machine's chromium, or the one a setting names.
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
// The native game, whose headless pictures the page's are held to.
const game = process.env.COVE_GAME || path.join(root, "build/corsair-cove");
const CLOCK = "03/07/2026 12:00:00";
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server, address, browser, userDataDir;

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn("python3", [path.join(root, "scripts/serve-web.py"), site], {
      env: { ...process.env, PORT: "0", HOST: "127.0.0.1", COVE_SERVE_QUIET: "1" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    p.on("error", reject);
    p.on("exit", (code) => reject(new Error(`the server stopped (status ${code})`)));
    p.stdout.on("data", (chunk) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(String(chunk));
      if (m) resolve([p, `http://127.0.0.1:${m[1]}/`]);
    });
  });
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `${site}/index.html is missing: run make web first`);
  [server, address] = await serve();
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "cove-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  // Chromium will not start as root without it; users are not root, so it is passed only then.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  try {
    browser = await puppeteer.launch({ executablePath: chromium, userDataDir, args, timeout: 60000 });
  } catch (e) {
    throw new Error(`Chromium (${chromium}) could not start, so nothing was tested: ${e.message}`);
  }
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
});

// A phone page; `fresh` opens it in a context of its own, with no service
// worker or cache from the tests before it.
async function openPhone(fresh = false) {
  const page = await (fresh ? await browser.createBrowserContext() : browser).newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.emulate({ viewport: PHONE, userAgent: "" });
  return { page, errors };
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.corsairCove && (window.corsairCove.stats.frames > 0 || window.corsairCove.broken),
                             { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.corsairCove.broken), null);
}

const drive = async (page, cmd) => JSON.parse(await page.evaluate((l) => window.corsairCove.drive(l), JSON.stringify(cmd)));
const ok = async (page, cmd) => {
  const a = await drive(page, cmd);
  assert.equal(a.ok, true, `${JSON.stringify(cmd)} -> ${JSON.stringify(a)}`);
  return a;
};
const money = async (page) => {
  const m = (await ok(page, { cmd: "state" })).money;
  return m.mantissa * 10 ** m.exponent;
};
// The page's CSS pixel over the middle of an object as the screen shows it.
async function centreOf(page, objectPath) {
  const r = (await ok(page, { cmd: "get", path: objectPath })).screenRect;
  return page.evaluate((x, y) => window.corsairCove.toPage(x, y), (r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
}
const frames = (page, n) => page.evaluate((k) => new Promise((done) => {
  const step = () => (--k <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// A finger on the screen, through Chromium's touch input.
async function swipe(page, from, to, steps = 12) {
  const cdp = await page.createCDPSession();
  const at = (p) => [{ x: p[0], y: p[1], id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  for (let i = 1; i <= steps; i++) {
    const p = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(p) });
    await frames(page, 1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

test("a phone plays, keeps its coins over a reload, and is paid for time away", async () => {
  const { page, errors } = await openPhone();
  const url = `${address}?seed=7&clock=${encodeURIComponent(CLOCK)}`;
  await page.goto(url, { waitUntil: "load" });
  await firstFrame(page);

  // The canvas fills the phone's screen at its pixel ratio.
  const size = await page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
  assert.deepEqual(size, [PHONE.width * 3, PHONE.height * 3]);

  // Taps on the island by touch pay money.
  const island = "World/Islands/Island1/Island";
  const before = await money(page);
  const [x, y] = await centreOf(page, island);
  for (let i = 0; i < 5; i++) {
    await page.touchscreen.tap(x, y);
    await frames(page, 2);
  }
  await frames(page, 5);
  const earned = await money(page);
  assert.ok(earned > before, `money went from ${before} to ${earned} after five taps`);

  // A drag of the sea, finger down the screen, scrolls the camera up the band.
  const cameraY = async () => (await ok(page, { cmd: "get", path: "Camera" })).worldRect.y;
  const startY = await cameraY();
  await swipe(page, [x, 250], [x, 650]);
  await frames(page, 20);
  assert.ok(await cameraY() > startY + 1, `the camera stayed at ${await cameraY()} (from ${startY})`);
  // No page scroll or zoom took it instead.
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);

  // A reload keeps every coin.
  const kept = await money(page);
  await page.reload({ waitUntil: "load" });
  await firstFrame(page);
  // The save keeps money's mantissa as a float: every coin, to its last few digits' rounding.
  assert.ok(await money(page) >= kept * (1 - 1e-6), `money ${kept} before the reload, ${await money(page)} after`);

  // Two hours in the background: the page hidden behind another tab, then back.
  await ok(page, { cmd: "step", seconds: 1 });
  await ok(page, { cmd: "advance_clock", seconds: 2 * 3600 });
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden);
  await page.bringToFront();
  await page.waitForFunction(() => !document.hidden);
  await other.close();
  await ok(page, { cmd: "step", seconds: 0.5 });
  const offline = await ok(page, { cmd: "get", path: "UI/Offline" });
  assert.equal(offline.fields.OfflineReward.rewardGained, true);
  assert.ok(offline.fields.OfflineReward.money.mantissa > 0, `no offline reward: ${JSON.stringify(offline.fields)}`);
  // Collected by a touch of the window's button.
  const beforeCollect = await money(page);
  await page.touchscreen.tap(...await centreOf(page, "UI/Offline/Window/Panel/Collect"));
  await frames(page, 40);
  assert.ok(await money(page) > beforeCollect, `collecting left the money at ${await money(page)}`);

  fs.mkdirSync(shots, { recursive: true });
  const shot = path.join(shots, "browser-test.png");
  await page.screenshot({ path: shot });
  assert.ok(fs.statSync(shot).size > 20000, "the screenshot is nearly empty");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a second tab on the same save says so and writes nothing until the first is gone", async () => {
  const first = await openPhone();
  const url = `${address}?seed=7&clock=${encodeURIComponent(CLOCK)}`;
  await first.page.goto(url, { waitUntil: "load" });
  await firstFrame(first.page);
  await ok(first.page, { cmd: "set_pref", key: "Level", type: "int", value: 19 });

  const second = await openPhone();
  await second.page.goto(url, { waitUntil: "load" });
  await second.page.waitForFunction(() => !document.getElementById("waiting").hidden, { timeout: 30000 });
  assert.match(await second.page.evaluate(() => document.getElementById("waiting").textContent), /another tab/);
  assert.equal((await drive(second.page, { cmd: "state" })).error, "the game has not started");
  // The first one goes on writing its own save, alone.
  await ok(first.page, { cmd: "set_pref", key: "Level", type: "int", value: 20 });
  await first.page.close();

  await firstFrame(second.page);
  assert.equal(await second.page.evaluate(() => document.getElementById("waiting").hidden), true);
  assert.equal((await ok(second.page, { cmd: "state" })).level, 20);
  assert.deepEqual(first.errors, []);
  assert.deepEqual(second.errors, []);
  await second.page.close();
});

test("a second visit plays offline, from the service worker's cache", async () => {
  const { page, errors } = await openPhone();
  await page.goto(address, { waitUntil: "load" });
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await firstFrame(page);
  assert.equal((await drive(page, { cmd: "state" })).ok, true);
  await page.setOfflineMode(false);
  assert.deepEqual(errors, []);
  await page.close();
});

// Chromium's own check of what an installed app needs (a manifest with a
// name, a start page, icons it can fetch at 192 and 512 px, a worker that
// answers offline), and a maskable icon for launchers that cut their own shape.
test("the page is installable as an app, with icons at 192 and 512 px and a maskable one", async () => {
  // The browser's own profile: a context of its own is incognito, where nothing installs.
  const { page, errors } = await openPhone();
  await page.goto(address, { waitUntil: "load" });
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const manifest = await (await fetch(address + "manifest.webmanifest")).json();
  const sizes = (purpose) => manifest.icons.filter((i) => i.purpose.split(" ").includes(purpose)).map((i) => i.sizes);
  assert.ok(sizes("any").includes("192x192") && sizes("any").includes("512x512"), JSON.stringify(manifest.icons));
  assert.ok(sizes("maskable").includes("512x512"), JSON.stringify(manifest.icons));
  for (const icon of manifest.icons) {
    const r = await fetch(address + icon.src);
    assert.equal(r.status, 200, icon.src);
    if (icon.type === "image/png") {
      const b = Buffer.from(await r.arrayBuffer());
      const [w, h] = [b.readUInt32BE(16), b.readUInt32BE(20)];  // the PNG header's size
      assert.equal(`${w}x${h}`, icon.sizes, icon.src);
    }
  }
  assert.deepEqual(errors, []);
  await page.close();
});

// Storage that cannot keep the save: the band shows from the first frame,
// and a save the storage holds is still the one played.
test("storage that is full, turned off or refusing a write says so, and keeps the save it holds", async () => {
  const url = `${address}?seed=7&clock=${encodeURIComponent(CLOCK)}&no-offline`;
  const fresh = async () => {
    const { page, errors } = await openPhone();
    await page.goto(url, { waitUntil: "load" });
    await page.evaluate(() => localStorage.clear());
    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    return { page, errors };
  };
  const band = (page) => page.evaluate(() => window.corsairCove.saveFailure);

  // Full: a level-12 save, then the storage filled to the last byte.
  {
    const { page, errors } = await fresh();
    assert.equal(await band(page), "");
    await ok(page, { cmd: "set_pref", key: "Level", type: "int", value: 12 });
    await ok(page, { cmd: "restart" });
    assert.equal((await ok(page, { cmd: "state" })).level, 12);
    await page.evaluate(() => {
      let chunk = "x".repeat(1 << 20);
      for (let n = 0; chunk.length > 0; n++) {
        try {
          localStorage.setItem("filler" + n, chunk);
        } catch (e) {
          chunk = chunk.slice(0, chunk.length >> 1);
        }
      }
    });
    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    assert.notEqual(await band(page), "", "full storage shows the band at once");
    assert.equal((await ok(page, { cmd: "state" })).level, 12, "the save in a full storage is the one played");
    await page.evaluate(() => {
      for (const k of Object.keys(localStorage)) if (k.startsWith("filler")) localStorage.removeItem(k);
    });
    await ok(page, { cmd: "set_pref", key: "Later", type: "int", value: 1 });
    assert.equal(await band(page), "", "room again: the band goes with the next write");
    assert.deepEqual(errors, []);
    await page.close();
  }
  // Turned off: the page is given no localStorage at all.
  {
    const { page, errors } = await openPhone();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("The document is sandboxed", "SecurityError"); },
      });
    });
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page);
    assert.notEqual(await band(page), "", "storage turned off shows the band at once");
    assert.equal((await drive(page, { cmd: "step", seconds: 1 })).ok, true, "and the game plays on");
    assert.deepEqual(errors, []);
    await page.close();
  }
  // Refusing a write in the middle of a game.
  {
    const { page, errors } = await fresh();
    await page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      window.restoreSetItem = () => (Storage.prototype.setItem = setItem);
      Storage.prototype.setItem = function () { throw new DOMException("quota", "QuotaExceededError"); };
    });
    await ok(page, { cmd: "set_pref", key: "Level", type: "int", value: 4 });
    assert.notEqual(await band(page), "", "a refused write shows the band");
    await page.evaluate(() => window.restoreSetItem());
    await ok(page, { cmd: "set_pref", key: "Later", type: "int", value: 1 });
    assert.equal(await band(page), "");
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test("a notch and a home bar keep clear of the HUD, and a touch the system cancels taps nothing", async () => {
  const { page, errors } = await openPhone();
  const cdp = await page.createCDPSession();
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  await page.goto(`${address}?seed=7&clock=${encodeURIComponent(CLOCK)}&no-offline`, { waitUntil: "load" });
  await firstFrame(page);
  await ok(page, { cmd: "step", seconds: 1 });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("safe")).paddingTop), "47px",
               "Chromium took the insets");
  for (const hud of ["UI/TopMenu/Money", "UI/Settings"]) {
    const r = (await ok(page, { cmd: "get", path: hud })).screenRect;
    const [, top] = await page.evaluate((x, y) => window.corsairCove.toPage(x, y), r[0], r[3]);
    assert.ok(top >= insets.top, `${hud} reaches ${top} CSS px from the top, inside the notch's ${insets.top}`);
  }
  const [, bottom] = await page.evaluate((y) => window.corsairCove.toPage(0, y), -1218);
  assert.ok(bottom <= PHONE.height - insets.bottom, `the game reaches ${bottom} CSS px, into the home bar`);

  // A press on the settings button that the system takes back opens nothing.
  const [x, y] = await centreOf(page, "UI/Settings");
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await frames(page, 2);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  await frames(page, 10);
  assert.equal((await ok(page, { cmd: "get", path: "UI/SettingsWindow" })).activeInHierarchy, false,
               "a cancelled touch opened the settings");
  await page.touchscreen.tap(x, y);
  await frames(page, 10);
  assert.equal((await ok(page, { cmd: "get", path: "UI/SettingsWindow" })).activeInHierarchy, true,
               "the next real tap opens them");
  await cdp.detach();
  assert.deepEqual(errors, []);
  await page.close();
});

test("a loading screen shows from the first byte, follows the bytes, and says when a file fails, with a retry", async () => {
  const { page, errors } = await openPhone(true);
  const url = `${address}?seed=7&clock=${encodeURIComponent(CLOCK)}&no-offline`;
  const cdp = await page.createCDPSession();
  // A slow mobile link: the screen is there long before the game.
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 150, downloadThroughput: (20 * 1024 * 1024) / 8, uploadThroughput: 100000 });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const early = await page.evaluate(() => {
    const l = document.getElementById("loading");
    return { shown: !l.hidden && l.getBoundingClientRect().height > 0, text: l.innerText };
  });
  assert.ok(early.shown, "no loading screen at the first byte");
  assert.match(early.text, /Corsair Cove/);
  await page.waitForFunction(() => parseFloat(document.querySelector("#loading .fill").style.width) > 5,
                             { timeout: 60000 });
  // The rest at full speed: the bar has shown that it moves.
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await firstFrame(page);
  assert.equal(await page.evaluate(() => document.getElementById("loading").hidden), true);

  // The game's code does not come: the screen says so and offers a retry that works.
  await page.setRequestInterception(true);
  let refuse = true;
  const onRequest = (r) => (refuse && r.url().endsWith(".wasm") ? r.respond({ status: 503, body: "" }) : r.continue());
  page.on("request", onRequest);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => !document.querySelector("#loading button").hidden, { timeout: 30000 });
  assert.match(await page.evaluate(() => document.querySelector("#loading .what").innerText), /corsair-cove\.wasm.*503/);
  refuse = false;
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("#loading button")]);
  await firstFrame(page);
  page.off("request", onRequest);
  await page.setRequestInterception(false);
  await cdp.detach();
  assert.deepEqual(errors.filter((e) => !/503/.test(e)), []);
  await page.browserContext().close();
});

test("the driver in the page answers as the native one, errors included", async () => {
  const { page } = await openPhone();
  await page.goto(`${address}?seed=7&clock=${encodeURIComponent(CLOCK)}`, { waitUntil: "load" });
  await firstFrame(page);
  const cases = [
    ["not json", "not a JSON object"],
    [JSON.stringify([1]), "not a JSON object"],
    [JSON.stringify({ cmd: "bogus" }), 'unknown command "bogus"'],
    [JSON.stringify({ cmd: "get", path: "No/Such" }), 'no object at "No/Such"'],
    [JSON.stringify({ cmd: "step" }), 'missing "seconds"'],
  ];
  for (const [line, error] of cases) {
    const a = JSON.parse(await page.evaluate((l) => window.corsairCove.drive(l), line));
    assert.deepEqual(a, { ok: false, error }, line);
  }
  // After the errors the game goes on.
  assert.equal((await drive(page, { cmd: "step", seconds: 1 })).ok, true);
  assert.equal(await page.evaluate(() => window.corsairCove.broken), null);
  await page.close();
});

// The system's reduced-motion setting: a new save starts on the still
// screen, the game follows the setting while the player has not chosen, and
// the player's choice in the settings holds over it, through a reload.
test("the system's reduced motion stills a new save until the player chooses", async () => {
  const { page, errors } = await openPhone(true);
  const reduce = (value) => page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value }]);
  const motionOn = async () => (await ok(page, { cmd: "get", path: "UI/Settings" })).fields.AmbientMotionSettings.on;
  const wave = "World/Islands/Island1/Sea/Waves/Wave0";
  const moves = async () => {
    const before = (await ok(page, { cmd: "get", path: wave })).worldRect;
    await ok(page, { cmd: "step", seconds: 0.7 });
    return JSON.stringify((await ok(page, { cmd: "get", path: wave })).worldRect) !== JSON.stringify(before);
  };
  const url = `${address}?seed=7&still&clock=${encodeURIComponent(CLOCK)}`;
  await reduce("reduce");
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.corsairCove && window.corsairCove.running, { timeout: 30000 });
  await ok(page, { cmd: "step", seconds: 0.5 });
  assert.equal(await motionOn(), false, "a new save under reduced motion starts still");
  assert.equal(await moves(), false);
  assert.equal("AmbientMotion" in (await ok(page, { cmd: "prefs" })).prefs, false, "no choice written for the player");
  for (const [value, on] of [["no-preference", true], ["reduce", false]]) {
    await reduce(value);
    await ok(page, { cmd: "step", seconds: 0.1 });
    assert.equal(await motionOn(), on, `the system turned to ${value}`);
    assert.equal(await moves(), on, value);
  }
  // The player asks for the sea in motion: that holds whatever the system says.
  await ok(page, { cmd: "tap", path: "UI/Settings" });
  await ok(page, { cmd: "step", seconds: 0.3 });
  await ok(page, { cmd: "tap", path: "UI/SettingsWindow/Panel/MotionSwitch" });
  await ok(page, { cmd: "step", seconds: 0.1 });
  assert.equal((await ok(page, { cmd: "get", path: "UI/SettingsWindow/Panel/MotionSwitch/Text" })).text, "ON");
  for (const value of ["no-preference", "reduce"]) {
    await reduce(value);
    await ok(page, { cmd: "step", seconds: 0.1 });
    assert.equal(await motionOn(), true, `the player's choice, with the system at ${value}`);
  }
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.corsairCove && window.corsairCove.running, { timeout: 30000 });
  await ok(page, { cmd: "step", seconds: 0.5 });
  assert.equal(await motionOn(), true, "kept over a reload");
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

// The native driver's answers to a list of commands, the last a screenshot.
function nativeRun(commands) {
  return new Promise((resolve, reject) => {
    const p = spawn(game, ["--drive", "--memory", "--seed", "7", "--clock", CLOCK], { stdio: ["pipe", "pipe", "ignore"] });
    let out = "";
    p.on("error", reject);
    p.stdout.on("data", (c) => (out += c));
    p.on("exit", () => resolve(out.trim().split("\n").map((l) => JSON.parse(l))));
    p.stdin.end(commands.map((c) => JSON.stringify(c) + "\n").join("") + '{"cmd":"quit"}\n');
  });
}

// How far the page's canvas lies from a native picture of the same state:
// both at the picture's size, the mean difference of a channel (0 to 255),
// and the share of pixels off by more than a quarter in some channel. With
// them a picture to look at: the window's, the page's, and where they differ.
function compareInPage(page, nativePng) {
  return page.evaluate(async (png) => {
    const native = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const game = document.getElementById("game");
    if (game.width !== native.width || game.height !== native.height) {
      throw new Error(`the canvas is ${game.width} x ${game.height}, the picture ${native.width} x ${native.height}`);
    }
    const w = native.width, h = native.height;
    const c = document.createElement("canvas");
    c.width = 3 * w;
    c.height = h;
    const x = c.getContext("2d", { willReadFrequently: true });
    x.drawImage(native, 0, 0);
    x.drawImage(game, w, 0);
    const a = x.getImageData(0, 0, w, h).data, b = x.getImageData(w, 0, w, h).data;
    const diff = x.createImageData(w, h);
    let sum = 0, far = 0;
    for (let i = 0; i < a.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(a[i + k] - b[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) far++;
      diff.data[i] = diff.data[i + 1] = diff.data[i + 2] = Math.min(255, worst * 4);
      diff.data[i + 3] = 255;
    }
    x.putImageData(diff, 2 * w, 0);
    const n = a.length / 4;
    return { mean: sum / (3 * n), far: far / n, picture: c.toDataURL("image/png").split(",")[1] };
  }, nativePng);
}

// Both of the page's backends: WebGL, and the 2D canvas that stands in where a browser has none.
test("the page draws the same pictures as the window: a new game, the ship window, the wheel", async (t) => {
  // A screen of the native picture's size, so both lay the canvas out alike
  // and every pixel can be set beside its twin.
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.emulate({ viewport: { width: 563, height: 1219, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                       userAgent: "" });
  const states = [
    ["new-game", [{ cmd: "step", seconds: 1 }]],
    ["ship-window", [{ cmd: "step", seconds: 1 },
                     { cmd: "tap", path: "World/Islands/Island1/ScreenUI/PierButton" },
                     { cmd: "step", seconds: 1 }]],
    ["wheel", [{ cmd: "set_pref", key: "GlobalResetting", type: "int", value: 3 },
               { cmd: "set_pref", key: "Level", type: "int", value: 2 },
               { cmd: "restart" }, { cmd: "step", seconds: 0.5 },
               { cmd: "tap", path: "World/Islands/Island1/WheelControl/WheelButton" },
               { cmd: "step", seconds: 1 }]],
  ];
  fs.mkdirSync(shots, { recursive: true });
  const nativeShots = new Map();
  for (const backend of ["webgl", "2d"]) {
    for (const [name, commands] of states) {
      const nativeShot = path.join(shots, `native-${name}.png`);
      if (!nativeShots.has(name)) {
        const answers = await nativeRun([...commands, { cmd: "screenshot", file: nativeShot }]);
        for (const [i, a] of answers.entries()) assert.equal(a.ok, true, `native ${name}: ${JSON.stringify(answers[i])}`);
        nativeShots.set(name, fs.readFileSync(nativeShot).toString("base64"));
      }

      // A new save each time, on the same seed and clock; the page's own
      // frames only draw, so both show the state the commands left.
      const url = `${address}?seed=7&clock=${encodeURIComponent(CLOCK)}&still&no-offline` +
                  (backend === "2d" ? "&canvas=2d" : "");
      await page.goto(url, { waitUntil: "load" });
      await page.evaluate(() => localStorage.clear());
      await page.reload({ waitUntil: "load" });
      await firstFrame(page);
      assert.match(await page.evaluate(() => window.corsairCove.renderer), new RegExp("^" + backend));
      for (const c of commands) await ok(page, c);
      // Pictures new to the page are decoded as they are first asked for: the frame after.
      await frames(page, 2);
      await page.evaluate(() => window.corsairCove.settled());
      await frames(page, 3);
      const missing = await page.evaluate(() => window.corsairCove.missingSprites);
      assert.deepEqual(missing, [], `${name}: sprites the sheets lack`);
      const { mean, far, picture } = await compareInPage(page, nativeShots.get(name));
      const sideBySide = path.join(shots, `window-and-page-${name}${backend === "2d" ? "-2d" : ""}.png`);
      fs.writeFileSync(sideBySide, Buffer.from(picture, "base64"));
      t.diagnostic(`${backend} ${name}: ${mean.toFixed(2)} a channel, ${(far * 100).toFixed(2)}% of pixels far off`);
      // Texts are drawn by two font engines, so a little always differs; a
      // sprite missing, stretched whole or cut wrong differs far more.
      assert.ok(mean < 5 && far < 0.025,
                `${backend} ${name}: the page differs from the window by ${mean.toFixed(2)} a channel, ` +
                `${(far * 100).toFixed(2)}% of pixels far off (${sideBySide}: the window, the page, the difference)`);
    }
  }
  assert.deepEqual(errors, []);
  await page.close();
});
