// The hosted workflow's own contract, stated as literal expectations against
// the parsed YAML. actionlint checks that a workflow is valid (its syntax,
// expressions, contexts, needs and outputs) and shellcheck its run: blocks;
// neither can know what this project's workflow must say, nor hold it to
// the other files it names: the Dockerfile's FROM, the presets, Dependabot's
// folders and .ci/release's files. Each rule below says why it holds.
// Prints each broken rule and exits 1 on any.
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
// expect(WHERE, ACTUAL, EXPECTED, WHY): ACTUAL, as JSON, is EXPECTED.
const expect = (where, actual, expected, why) => {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    broken.push(`${where} is ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}: ${why}`);
  }
};
const jobs = workflow.jobs || {};
const step = (job, name) => ((jobs[job] || {}).steps || []).find((s) => s.name === name || s.id === name) || {};
const uses = (action) => Object.values(jobs).flatMap((j) => j.steps || [])
  .filter((s) => String(s.uses).startsWith(`${action}@`));

// ---- Every job, every step ----
text.split("\n").forEach((line, n) => {
  const m = line.match(/^\s*(?:-\s+)?uses:\s*(\S+)(.*)$/);
  if (m && !(/^[\w.-]+\/[\w./-]+@[0-9a-f]{40}$/.test(m[1]) && /^\s+#\s*v\d+(\.\d+)*\s*$/.test(m[2]))) {
    broken.push(`line ${n + 1}: '${m[1]}' is not pinned by a 40-hex commit SHA with '# vVERSION' ` +
      "beside it: a tag can be moved to other code");
  }
});
for (const [id, job] of Object.entries(jobs)) {
  (job.steps || []).forEach((s, n) => {
    expect(`jobs.${id}.steps[${n}].run holds \${{`, String(s.run || "").includes("${{"), false,
      "a value put in a run: block becomes shell code; pass it in env:");
  });
}
for (const checkout of uses("actions/checkout")) {
  expect("a checkout's persist-credentials", (checkout.with || {})["persist-credentials"], false,
    "no step but the release's may hold a token");
}
expect("the jobs", Object.keys(jobs), ["linux", "windows", "release"],
  "the release needs every other job, and each is held below");

// ---- When it runs, and what it may do ----
expect("on", workflow.on, { push: { branches: ["main"], tags: ["v*"] }, pull_request: null },
  "pushes to main and version tags, and every pull request, are checked");
expect("permissions", workflow.permissions, { contents: "read" },
  "only the release job may write, and only contents");
expect("concurrency", workflow.concurrency, {
  group: "${{ github.workflow }}-${{ github.event_name == 'pull_request' && " +
    "format('pr-{0}', github.event.pull_request.number) || github.run_id }}",
  "cancel-in-progress": "${{ github.event_name == 'pull_request' }}",
}, "a pull request's newer push cancels its older run; every other run is a group of its own, " +
  "as GitHub cancels a group's pending run when another joins it");

// ---- The Linux job ----
expect("jobs.linux.runs-on", jobs.linux && jobs.linux["runs-on"], "ubuntu-latest", "the hosted Linux runner");
expect("jobs.linux.container", jobs.linux && jobs.linux.container, { image: from, options: "--privileged" },
  `the image is ${dockerfilePath}'s FROM, which Dependabot keeps current; privileged, the job can ` +
  "lower the host's ASLR entropy, and gate run can make its mount namespace");
expect("jobs.linux.timeout-minutes", jobs.linux && jobs.linux["timeout-minutes"], 30,
  "every gate on 2 CPUs, with the installs, and a margin (docs/windows.md)");
expect("jobs.linux.outputs", jobs.linux && jobs.linux.outputs, { artifact: "${{ steps.artifact.outputs.name }}" },
  "the release job reads the artifact's name here, after \"re-run failed jobs\" too");
expect("jobs.linux's ASLR step", step("linux", "ASLR entropy the sanitizers can run under").run,
  "bits=$(cat /proc/sys/vm/mmap_rnd_bits)\nif [ \"$bits\" -gt 28 ]; then\n" +
  "  echo 28 >/proc/sys/vm/mmap_rnd_bits\n  echo \"vm.mmap_rnd_bits lowered from $bits to 28\"\nfi\n",
  "the sanitizers crash at start above 28 bits");
const gates = step("linux", "Every gate of .ci/run");
expect("jobs.linux's gates step", [gates.if, gates.env, gates.run],
  ["${{ !cancelled() && steps.checkout.outcome == 'success' }}", { POINT_LIST_IMAGE: from },
    "bash .ci/run --keep-going"],
  "every gate runs, past a failure, once the checkout is there, and names the image to the record");
expect("jobs.linux's artifact step", step("linux", "artifact").run,
  "echo \"name=windows-zip-$GITHUB_RUN_ATTEMPT\" >>\"$GITHUB_OUTPUT\"",
  "an artifact's name must be new in each run attempt");
const upload = uses("actions/upload-artifact");
expect("the artifact's upload", upload.map((s) => s.with), [{
  name: "${{ steps.artifact.outputs.name }}",
  path: ["zip", "zip.sha256", "buildinfo"].map((end) => `build/windows-x86/point_list_demo-*-win32.${end}\n`)
    .join(""),
  "if-no-files-found": "error",
  "retention-days": "${{ startsWith(github.ref, 'refs/tags/v') && 90 || 7 }}",
}], "gate windows's zip, checksum and record, which .ci/release publishes; no files fail the " +
  "upload; a tag's are kept the 90 days a repository keeps them, a push's a week");

// ---- The Windows job ----
const windows = jobs.windows || {};
expect("jobs.windows", [windows["runs-on"], windows["timeout-minutes"], windows.defaults,
  (windows.steps || []).map((s) => s.run).filter(Boolean)],
  ["windows-2022", 30, { run: { shell: "pwsh" } }, ["cmake --workflow --preset msvc-x86"]],
  "the Visual Studio build, in a plain shell, with its tests");
const msvc = (presets.workflowPresets || []).find((p) => p.name === "msvc-x86") || { steps: [] };
expect("the msvc-x86 workflow preset's steps", msvc.steps.map((s) => s.type),
  ["configure", "build", "test", "package"], "the Windows job builds, tests and packs");

// ---- The release job ----
const release = jobs.release || {};
expect("jobs.release", [release.if, release.needs, release.environment, release["timeout-minutes"],
  release.concurrency, release.permissions],
  ["startsWith(github.ref, 'refs/tags/v')", ["linux", "windows"], "release", 10,
    { group: "release-${{ github.ref }}", "cancel-in-progress": false },
    { contents: "write", actions: "read" }],
  "on a version tag alone, once every other job passed, under the environment that a maintainer " +
  "guards, one run of a tag at a time, none cancelled; it writes the release and reads the artifact");
const publish = step("release", "Download the linux job's zip and publish it as the tag's release");
expect("jobs.release's step", [publish.env, publish.run],
  [{ GH_TOKEN: "${{ github.token }}", GH_REPO: "${{ github.repository }}",
    ARTIFACT: "${{ needs.linux.outputs.artifact }}" },
  "bash .ci/release \"$GITHUB_REF_NAME\" \"$GITHUB_SHA\" \"$GITHUB_RUN_ID\" \"$ARTIFACT\""],
  "the tag's short name, the commit built, and owner/repository, as .ci/release takes them");

// ---- Dependabot ----
expect("Dependabot's updates", (dependabot.updates || []).map((u) => [u["package-ecosystem"], u.directory]),
  [["github-actions", "/"], ["docker", `/${dockerfilePath.replace(/\/[^/]*$/, "")}`]],
  `the actions' pins, and the image where ${dockerfilePath} names it`);
for (const u of dependabot.updates || []) {
  expect(`Dependabot's ${u["package-ecosystem"]} cooldown`, u.cooldown, { "default-days": 5 },
    "an update is taken once it has been out some days");
}
expect("Dependabot's image updates' ignore",
  ((dependabot.updates || []).find((u) => u["package-ecosystem"] === "docker") || {}).ignore,
  [{ "dependency-name": "debian", "update-types": ["version-update:semver-major"] }],
  "the next Debian drops compilers that the gates build with");

for (const message of broken) {
  console.log(`${workflowPath}: ${message}`);
}
if (broken.length > 0) {
  process.exit(1);
}
console.log(`${workflowPath} keeps the workflow's policy`);
