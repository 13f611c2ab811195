// The rules that the hosted workflow must keep, each a property of the
// parsed YAML rather than a copy of it, so that renaming a step or changing
// a timeout is one edit of the workflow. actionlint checks that a workflow
// is valid (its syntax, expressions, contexts, needs and outputs) and
// shellcheck its run: blocks; neither can know this project's rules, nor
// hold the workflow to the files it names (the Dockerfile's FROM, the
// presets, Dependabot's folders). Whether the upload takes the files that
// .ci/release reads is not held here: the release's tests take the files by
// the upload's own globs. Prints each broken rule and exits 1 on any.
//
// node policy.cjs WORKFLOW.yml CMakePresets.json DOCKERFILE DEPENDABOT.yml
"use strict";
const fs = require("node:fs");
const YAML = require("yaml");

const [workflowPath, presetsPath, dockerfilePath, dependabotPath] = process.argv.slice(2);
if (!dependabotPath) {
  console.error("usage: node policy.cjs WORKFLOW.yml CMakePresets.json DOCKERFILE DEPENDABOT.yml");
  process.exit(2);
}
const text = fs.readFileSync(workflowPath, "utf8");
const workflow = YAML.parse(text);
const presets = JSON.parse(fs.readFileSync(presetsPath, "utf8"));
const dependabot = YAML.parse(fs.readFileSync(dependabotPath, "utf8"));
const from = (fs.readFileSync(dockerfilePath, "utf8").match(/^FROM\s+(\S+)\s*$/m) || [])[1];
const broken = [];
// rule(HOLDS, WHAT): WHAT, a broken rule and why it matters, unless HOLDS.
const rule = (holds, what) => {
  if (!holds) broken.push(what);
};
const jobs = Object.entries(workflow.jobs || {});
const steps = (job) => job.steps || [];
const isCheckout = (s) => String(s.uses).startsWith("actions/checkout@");
const writes = (permissions) => Object.values(permissions || {}).includes("write") || permissions === "write-all";
const holdsToken = (s) => /\$\{\{\s*(github\.token|secrets\.)/.test(JSON.stringify(s.env || {}) + JSON.stringify(s.with || {}));

// ---- Every job, every step ----
text.split("\n").forEach((line, n) => {
  const m = line.match(/^\s*(?:-\s+)?uses:\s*(\S+)(.*)$/);
  rule(!m || (/^[\w.-]+\/[\w./-]+@[0-9a-f]{40}$/.test(m[1]) && /^\s+#\s*v\d+(\.\d+)*\s*$/.test(m[2])),
    `line ${n + 1}: '${m && m[1]}' is not pinned by a 40-hex commit SHA with '# vVERSION' beside it: ` +
    "a tag can be moved to other code");
});
for (const [id, job] of jobs) {
  rule(Number.isInteger(job["timeout-minutes"]), `jobs.${id} has no timeout-minutes: a hung job would run for six hours`);
  steps(job).forEach((s, n) => {
    rule(!String(s.run || "").includes("${{"), `jobs.${id}.steps[${n}]'s run: holds \${{: a value put ` +
      "in a run: block becomes shell code; pass it in env:");
    rule(!isCheckout(s) || (s.with || {})["persist-credentials"] === false,
      `jobs.${id}.steps[${n}] checks out with persist-credentials on: no step but the release's may hold a token`);
  });
  if (job.container) {
    const runs = steps(job).map((s) => String(s.run || ""));
    rule(runs.some((r) => /^bash \.ci\/run( --keep-going)?$/m.test(r)), `jobs.${id} does not run every gate ` +
      "of .ci/run: the container job is where CI runs them");
    rule(runs.some((r) => />\s*\/proc\/sys\/vm\/mmap_rnd_bits/.test(r)), `jobs.${id} does not lower vm.mmap_rnd_bits: GCC 12's ` +
      "and clang 14's sanitizers crash at start above 28 bits, as on some runner images");
    const checkout = steps(job).findIndex(isCheckout);
    const git = steps(job).findIndex((s) => /apt-get install\b.*\bgit\b/.test(String(s.run || "")));
    rule(git !== -1 && git < checkout, `jobs.${id} runs in a container but installs no git before its checkout: ` +
      "actions/checkout then downloads a tarball without .git, which no gate can run in");
    rule(job.container.image === from, `jobs.${id}.container.image is ${job.container.image}, not ` +
      `${dockerfilePath}'s FROM ${from}, which Dependabot keeps current`);
    rule(/--privileged/.test(job.container.options || ""), `jobs.${id}.container is not privileged: the job ` +
      "lowers the host's ASLR entropy for the sanitizers, and gate run makes a mount namespace");
  }
  for (const s of steps(job)) {
    if ((s.env || {}).POINT_LIST_IMAGE !== undefined) {
      rule(s.env.POINT_LIST_IMAGE === (job.container || {}).image, `jobs.${id}'s POINT_LIST_IMAGE is ` +
        `${s.env.POINT_LIST_IMAGE}, not the job's image: the build record names the image it was made in`);
    }
    for (const [, preset] of String(s.run || "").matchAll(/cmake --workflow --preset (\S+)/g)) {
      const found = (presets.workflowPresets || []).find((p) => p.name === preset);
      rule(found && found.steps.some((t) => t.type === "test"), `jobs.${id} runs the workflow preset ` +
        `${preset}, which ${presetsPath} has not with a test step`);
    }
  }
}

// ---- When it runs, and what it may do ----
const on = workflow.on || {};
rule(JSON.stringify(on) === JSON.stringify({ push: { branches: ["main"], tags: ["v*"] }, pull_request: null }),
  `on is ${JSON.stringify(on)}: pushes to main and version tags, and every pull request, must be checked, ` +
  "and nothing else start a run");
rule(JSON.stringify(workflow.permissions) === JSON.stringify({ contents: "read" }),
  "the workflow's permissions are not contents: read alone: every job but the release's reads only");
const concurrency = workflow.concurrency || {};
rule(/github\.run_id/.test(concurrency.group) && /pull_request/.test(concurrency["cancel-in-progress"]),
  "the workflow's concurrency does not give each run but a pull request's a group of its own, with " +
  "cancelling for pull requests alone: GitHub cancels a group's pending run when another joins it");
const writing = jobs.filter(([, job]) => writes(job.permissions));
rule(writing.length === 1, `${writing.length} jobs may write, not one`);
for (const [id, job] of writing) {
  rule(Boolean(job.environment), `jobs.${id} may write without an environment, which a maintainer guards`);
  const written = Object.keys(job.permissions).filter((scope) => job.permissions[scope] === "write");
  rule(JSON.stringify(written) === JSON.stringify(["contents"]),
    `jobs.${id} may write ${written.join(", ")}: a release needs write access to contents alone`);
  rule(/startsWith\(github\.ref, 'refs\/tags\/v'\)/.test(job.if), `jobs.${id} may write on other refs than v tags`);
  const others = jobs.map(([other]) => other).filter((other) => other !== id).sort();
  rule(JSON.stringify([...(job.needs || [])].sort()) === JSON.stringify(others),
    `jobs.${id} does not need every other job (${others.join(", ")}): it would release what failed`);
  rule((job.concurrency || {})["cancel-in-progress"] === false,
    `jobs.${id} may be cancelled by another run of its tag, part-way through a release`);
  rule(steps(job).filter(holdsToken).length === 1, `jobs.${id} gives its token to ${steps(job).filter(holdsToken).length} steps, not one`);
  // The release step: the tag's name, the commit built, the run and the
  // artifact, whose name the job that uploaded it gives as its output.
  const publish = steps(job).find(holdsToken) || {};
  const [, from, output] = String((publish.env || {}).ARTIFACT).match(/needs\.([\w-]+)\.outputs\.([\w-]+)/) || [];
  rule(/^bash \.ci\/release "\$GITHUB_REF_NAME" "\$GITHUB_SHA" "\$GITHUB_RUN_ID" "\$ARTIFACT"$/.test(publish.run) &&
    Boolean(((workflow.jobs[from] || {}).outputs || {})[output]), `jobs.${id}'s release step does not run ` +
    ".ci/release TAG COMMIT RUN_ID ARTIFACT with ARTIFACT the output of the job that uploaded it");
}
for (const [id, job] of jobs.filter(([, j]) => !writes(j.permissions))) {
  rule(!steps(job).some(holdsToken), `jobs.${id}, which may not write, hands a step a token`);
}

// ---- The artifact ----
for (const [id, job] of jobs) {
  for (const s of steps(job).filter((t) => String(t.uses).startsWith("actions/upload-artifact@"))) {
    const name = (s.with || {}).name;
    rule(Object.values(job.outputs || {}).includes(name) &&
      steps(job).some((t) => /GITHUB_RUN_ATTEMPT.*GITHUB_OUTPUT/.test(String(t.run || ""))),
      `jobs.${id}'s artifact is not named anew in each run attempt and given as the job's output: the ` +
      "release job reads that name, after \"re-run failed jobs\" too, and a name must be new in each attempt");
    rule((s.with || {})["if-no-files-found"] === "error", `jobs.${id}'s upload passes on no files`);
  }
}

// ---- Dependabot ----
const updates = dependabot.updates || [];
rule(JSON.stringify(updates.map((u) => [u["package-ecosystem"], u.directory])) ===
  JSON.stringify([["github-actions", "/"], ["docker", `/${dockerfilePath.replace(/\/[^/]*$/, "")}`]]),
  `Dependabot does not keep both the actions' pins and the image where ${dockerfilePath} names it current`);
for (const u of updates) {
  rule(((u.cooldown || {})["default-days"] || 0) >= 5,
    `Dependabot's ${u["package-ecosystem"]} updates come before they have been out five days`);
}
rule(JSON.stringify((updates.find((u) => u["package-ecosystem"] === "docker") || {}).ignore) ===
  JSON.stringify([{ "dependency-name": "debian", "update-types": ["version-update:semver-major"] }]),
  "Dependabot may move the image to the next Debian, which drops compilers that the gates build with");

for (const message of broken) {
  console.log(`${workflowPath}: ${message}`);
}
if (broken.length > 0) {
  process.exit(1);
}
console.log(`${workflowPath} keeps the workflow's policy`);
