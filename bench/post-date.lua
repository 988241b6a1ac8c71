-- wrk: every request posts the list download's form body. With a date later
-- than the list's last change the list server answers "pc".
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "date=" .. (os.getenv("BENCH_POST_DATE") or "2099/12/31 23:59:59")
